#include "LeitorPlanilha.h"

#include "ErroAplicacao.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>

#include <freexl.h>

#include <cmath>

namespace
{

// Workbooks of thousands of rows are normal; anything near these limits is not a court table, and a
// damaged file must not make the reader allocate without bound.
constexpr int LINHAS_MAXIMAS = 1'000'000;
constexpr int COLUNAS_MAXIMAS = 16'384;
constexpr qint64 TAMANHO_MAXIMO_PARTE = 256LL * 1024 * 1024;

ErroAplicacao erroLeitura(const QString &arquivo, const QString &motivo)
{
    return ErroAplicacao(QStringLiteral("Não foi possível ler a planilha \"%1\": %2.")
                             .arg(QFileInfo(arquivo).fileName(), motivo));
}

// A part of the archive, found without regard to case; existe false when there is none. A part larger than
// any court table could be is refused before it is inflated.
QByteArray parte(QuaZip &zip, const QString &nome, const QString &arquivo, bool *existe)
{
    *existe = false;
    if (!zip.setCurrentFile(nome, QuaZip::csInsensitive))
        return {};
    QuaZipFileInfo64 info;
    if (zip.getCurrentFileInfo(&info) && info.uncompressedSize > TAMANHO_MAXIMO_PARTE)
        throw erroLeitura(arquivo, QStringLiteral("a parte %1 é grande demais").arg(nome));
    QuaZipFile f(&zip);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray dados = f.read(TAMANHO_MAXIMO_PARTE + 1);
    f.close();
    if (dados.size() > TAMANHO_MAXIMO_PARTE)
        throw erroLeitura(arquivo, QStringLiteral("a parte %1 é grande demais").arg(nome));
    *existe = f.getZipError() == UNZ_OK;
    return dados;
}

// Column number (1 = A) of a cell reference such as "AB12"; 0 when it has no letters.
int colunaDaReferencia(QStringView ref)
{
    int coluna = 0;
    for (QChar c : ref) {
        if (!c.isLetter())
            break;
        coluna = coluna * 26 + (c.toUpper().unicode() - 'A' + 1);
        if (coluna > COLUNAS_MAXIMAS)
            return 0;
    }
    return coluna;
}

// The text of an element with rich-text runs: every <t> inside it, phonetic hints (<rPh>) left out.
QString textoRico(QXmlStreamReader &x)
{
    QString texto;
    const QString fim = x.name().toString();
    int foneticos = 0;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            if (x.name() == QLatin1String("rPh"))
                ++foneticos;
            else if (x.name() == QLatin1String("t") && foneticos == 0)
                texto += x.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (x.isEndElement()) {
            if (x.name() == QLatin1String("rPh"))
                --foneticos;
            else if (x.name() == fim)
                break;
        }
    }
    return texto;
}

QStringList textosCompartilhados(const QByteArray &xml)
{
    QStringList textos;
    QXmlStreamReader x(xml);
    while (!x.atEnd()) {
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("si"))
            textos << textoRico(x);
    }
    return textos;
}

// The part of the first worksheet: the first <sheet> of the workbook and its relationship's target.
QString parteDaPrimeiraPlanilha(const QByteArray &workbook, const QByteArray &relacoes)
{
    QString id;
    {
        QXmlStreamReader x(workbook);
        while (!x.atEnd() && id.isEmpty()) {
            if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("sheet")) {
                for (const QXmlStreamAttribute &a : x.attributes())
                    if (a.name() == QLatin1String("id") &&
                        a.namespaceUri().contains(QLatin1String("relationships")))
                        id = a.value().toString();
                if (id.isEmpty())
                    break;
            }
        }
    }
    QXmlStreamReader x(relacoes);
    while (!id.isEmpty() && !x.atEnd()) {
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("Relationship") &&
            x.attributes().value(QLatin1String("Id")) == id) {
            const QString alvo = x.attributes().value(QLatin1String("Target")).toString();
            return alvo.startsWith(QLatin1Char('/')) ? alvo.mid(1) : QStringLiteral("xl/") + alvo;
        }
    }
    return QStringLiteral("xl/worksheets/sheet1.xml");
}

} // namespace

Planilha Planilha::ler(const QString &arquivo)
{
    const QString sufixo = QFileInfo(arquivo).suffix().toLower();
    if (sufixo == QLatin1String("xlsx"))
        return lerXlsx(arquivo);
    if (sufixo == QLatin1String("xls"))
        return lerXls(arquivo);
    throw erroLeitura(arquivo, QStringLiteral("somente arquivos .xlsx e .xls são aceitos"));
}

Planilha Planilha::lerXlsx(const QString &arquivo)
{
    QuaZip zip(arquivo);
    if (!zip.open(QuaZip::mdUnzip))
        throw erroLeitura(arquivo, QStringLiteral("o arquivo não é uma pasta de trabalho .xlsx"));
    bool existe = false;
    const QByteArray workbook = parte(zip, QStringLiteral("xl/workbook.xml"), arquivo, &existe);
    if (!existe)
        throw erroLeitura(arquivo, QStringLiteral("a pasta de trabalho não tem a lista de planilhas"));
    const QByteArray relacoes = parte(zip, QStringLiteral("xl/_rels/workbook.xml.rels"), arquivo, &existe);
    const QStringList compartilhados =
        textosCompartilhados(parte(zip, QStringLiteral("xl/sharedStrings.xml"), arquivo, &existe));
    const QByteArray folha = parte(zip, parteDaPrimeiraPlanilha(workbook, relacoes), arquivo, &existe);
    if (!existe)
        throw erroLeitura(arquivo, QStringLiteral("a primeira planilha não foi encontrada"));

    Planilha p;
    QXmlStreamReader x(folha);
    int linha = 0;
    int coluna = 0;
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (x.name() == QLatin1String("row")) {
            bool ok = false;
            const int r = x.attributes().value(QLatin1String("r")).toInt(&ok);
            linha = ok ? r : linha + 1;
            coluna = 0;
        } else if (x.name() == QLatin1String("c")) {
            const int c = colunaDaReferencia(x.attributes().value(QLatin1String("r")));
            coluna = c > 0 ? c : coluna + 1;
            const QString tipo = x.attributes().value(QLatin1String("t")).toString();
            QString valor;
            // The value is <v> (a number, a shared-string index, a formula's text) or <is> (inline text).
            while (!x.atEnd()) {
                x.readNext();
                if (x.isStartElement() && x.name() == QLatin1String("v"))
                    valor = x.readElementText();
                else if (x.isStartElement() && x.name() == QLatin1String("is"))
                    valor = textoRico(x);
                else if (x.isEndElement() && x.name() == QLatin1String("c"))
                    break;
            }
            if (tipo == QLatin1String("s")) {
                bool ok = false;
                const int i = valor.toInt(&ok);
                valor = ok && i >= 0 && i < compartilhados.size() ? compartilhados.at(i) : QString();
            }
            if (linha < 1 || linha > LINHAS_MAXIMAS || coluna > COLUNAS_MAXIMAS)
                throw erroLeitura(arquivo, QStringLiteral("referência de célula fora dos limites"));
            if (!valor.isEmpty())
                p.definir(linha, coluna, valor);
        }
    }
    if (x.hasError())
        throw erroLeitura(arquivo, QStringLiteral("a planilha está danificada (%1)").arg(x.errorString()));
    return p;
}

Planilha Planilha::lerXls(const QString &arquivo)
{
    const void *xls = nullptr;
    if (freexl_open(QFile::encodeName(arquivo).constData(), &xls) != FREEXL_OK) {
        if (xls)
            freexl_close(xls);
        throw erroLeitura(arquivo, QStringLiteral("o arquivo não é uma pasta de trabalho .xls"));
    }
    struct Fechar {
        const void *h;
        ~Fechar() { freexl_close(h); }
    } fechar{xls};

    unsigned int linhas = 0;
    unsigned short colunas = 0;
    if (freexl_select_active_worksheet(xls, 0) != FREEXL_OK ||
        freexl_worksheet_dimensions(xls, &linhas, &colunas) != FREEXL_OK)
        throw erroLeitura(arquivo, QStringLiteral("a primeira planilha não foi encontrada"));
    if (linhas > unsigned(LINHAS_MAXIMAS))
        throw erroLeitura(arquivo, QStringLiteral("referência de célula fora dos limites"));

    Planilha p;
    for (unsigned int l = 0; l < linhas; ++l) {
        for (unsigned short c = 0; c < colunas; ++c) {
            FreeXL_CellValue v;
            if (freexl_get_cell_value(xls, l, c, &v) != FREEXL_OK)
                throw erroLeitura(arquivo, QStringLiteral("a planilha está danificada"));
            QString texto;
            switch (v.type) {
            case FREEXL_CELL_INT:
                texto = QString::number(v.value.int_value);
                break;
            case FREEXL_CELL_DOUBLE: {
                // A whole number is written without decimals, as a code typed as a number reads.
                const double d = v.value.double_value;
                texto = std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15
                            ? QString::number(qint64(d))
                            : QString::number(d, 'g', 15);
                break;
            }
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                texto = QString::fromUtf8(v.value.text_value);
                break;
            default:
                break;
            }
            if (!texto.isEmpty())
                p.definir(int(l) + 1, int(c) + 1, texto);
        }
    }
    return p;
}

QString Planilha::celula(int linha, int coluna) const
{
    if (linha < 1 || linha > m_linhas.size())
        return {};
    const QStringList &l = m_linhas.at(linha - 1);
    return coluna >= 1 && coluna <= l.size() ? l.at(coluna - 1) : QString();
}

void Planilha::definir(int linha, int coluna, const QString &texto)
{
    while (m_linhas.size() < linha)
        m_linhas.append(QStringList());
    QStringList &l = m_linhas[linha - 1];
    while (l.size() < coluna)
        l.append(QString());
    l[coluna - 1] = texto;
}
