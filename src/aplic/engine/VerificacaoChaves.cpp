/*
 * Checks the keys of the rows being generated and reports what it finds through m_log.
 * ValidaChavePrimaria looks for repeated keys inside one dataset, while ValidaChaveEstrangeira
 * looks for a row's values in a parent XML file of the load folder. For the second, pai remembers
 * whether each parent exists and holds the indexes built from it, which AbreXML feeds through the
 * shared dataset CdsVer2. That memory is right only while the files stay unchanged, so
 * esquecerArquivo has to be called whenever one is written or deleted.
 */
#include "VerificacaoChaves.h"

#include "CaracteresXml.h"
#include "ErroAplicacao.h"
#include "PacoteDados.h"
#include "SistemaArquivos.h"

#include <QFileInfo>

namespace
{

QString entreAspas(const QString &s)
{
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// Empty parts are kept, so each part stays at the position of its value: "A; B" gives "A" and "B".
QStringList partes(const QString &s, QChar sep)
{
    QStringList r = s.split(sep);
    for (QString &p : r)
        p = p.trimmed();
    return r;
}

} // namespace

// Duplicates are told through the log alone; the result is true with or without them. The key list
// is used up by the call, so a second call returns at once until VarChavePrimaria is set again.
bool VerificacaoChaves::ValidaChavePrimaria(const TabelaMemoria &dataset)
{
    if (m_arquivo.VarChavePrimaria.isEmpty())
        return true;

    QStringList campos;
    for (const QString &c : m_arquivo.VarChavePrimaria.split(QLatin1Char(';')))
        if (!c.trimmed().isEmpty())
            campos.append(c.trimmed());
    QList<int> colunas;
    for (const QString &c : campos)
        colunas.append(dataset.campoObrigatorio(c));

    // Rows are compared by the texts a filter on the dataset would compare, as the file will hold them: a
    // character XML cannot carry goes as a blank (CaracteresXml), so keys that differ only there are one.
    const int n = dataset.quantidade();
    // Keys are kept per row because the counts are complete only after the first pass; the second
    // pass can then report the first row of a duplicate group too.
    std::vector<QString> chaves(size_t(n > 0 ? n : 0));
    QHash<QString, int> contagem;
    for (int r = 0; r < n; ++r) {
        QString k;
        for (int c : colunas) {
            QString parte = dataset.texto(r, c);
            CaracteresXml::substituirProibidos(parte);
            k += parte;
            // The separator keeps neighbouring columns apart: without it "1","23" and "12","3"
            // would both become "123".
            k += QChar(0x1F);
        }
        chaves[size_t(r)] = k;
        ++contagem[k];
    }
    for (int r = 0; r < n; ++r) {
        // Keys X, Y, X give counts 2, 1, 2, so rows 1 and 3 are logged and row 2 is passed over.
        if (contagem.value(chaves[size_t(r)]) < 2)
            continue;
        QStringList condicoes;
        for (int i = 0; i < campos.size(); ++i) {
            QString v = dataset.texto(r, colunas[i]);
            CaracteresXml::substituirProibidos(v);
            // Apostrophes are doubled as in a filter expression: D'AGUA is shown as 'D''AGUA'.
            v.replace(QLatin1Char('\''), QStringLiteral("''"));
            condicoes.append(campos[i] + QStringLiteral(" = '") + v + QLatin1Char('\''));
        }
        m_log.Log(QStringLiteral("Registro Duplicado. Resultado => ") +
                      entreAspas(condicoes.join(QStringLiteral(" and "))) + QLatin1Char(')'),
                  QStringLiteral("Contate o Suporte para Orientações."), r + 1);
    }
    m_arquivo.VarChavePrimaria.clear();
    return true;
}

// Replaces whatever CdsVer2 held, so no caller may count on its earlier content afterwards.
void VerificacaoChaves::AbreXML(const QString &nome)
{
    m_dados.CdsVer2.limparFiltro();
    m_dados.CdsVer2 = lerPacote(SistemaArquivos::caminhoReal(m_arquivo.pastaCarga(m_ctx.parametros()) + nome +
                                                             QStringLiteral(".xml")));
    m_dados.CdsVer2.primeiro();
}

// The load folder is looked at once per parent; the pipeline forgets the entry whenever it deletes or
// writes that file.
VerificacaoChaves::Pai &VerificacaoChaves::pai(const QString &TabelaXML)
{
    // Upper case with the extension, the same form esquecerArquivo derives from a path; if the two
    // differed, entries would never be forgotten.
    const QString nome = (TabelaXML + QStringLiteral(".XML")).toUpper();
    auto it = m_pais.find(nome);
    if (it == m_pais.end()) {
        Pai p;
        // A missing file is remembered as well, so a parent written later is seen only after
        // esquecerArquivo drops this entry.
        p.existe = SistemaArquivos::existeArquivo(m_arquivo.pastaCarga(m_ctx.parametros()) + TabelaXML +
                                                  QStringLiteral(".XML"));
        it = m_pais.insert(nome, p);
    }
    return it.value();
}

void VerificacaoChaves::esquecerArquivo(const QString &arquivo)
{
    // Drops the existence flag and the indexes together. Separators are mapped first because
    // QFileInfo does not split at a backslash outside Windows.
    m_pais.remove(QFileInfo(SistemaArquivos::mapearSeparadores(arquivo)).fileName().toUpper());
}

void VerificacaoChaves::ValidaChaveEstrangeira(const QString &TabelaXML, const QString &ChaveTab,
                                               const QString &Valores)
{
    // Stays set while the entries below are logged and is cleared on the last line, so a return
    // added in between must clear it too.
    m_arquivo.Advertencia = true;
    const int registro = registroAtual();
    // Built only for a miss: the check runs for every row and nearly every row finds its parent.
    auto avisarIntegridade = [&] {
        QString procurado = Valores;
        // Shown with the separator of the column list: "5|2017" reads as "5;2017" beside two
        // column names.
        procurado.replace(QLatin1Char('|'), QLatin1Char(';'));
        m_log.Log(QStringLiteral("Advertência de Integridade Referencial - Lançamento feito no XML ") +
                      entreAspas(m_arquivo.ArqXML) + QStringLiteral(" não encontrado no XML Pai ") +
                      entreAspas(TabelaXML) + QStringLiteral(". Campos: ") + entreAspas(ChaveTab) +
                      QStringLiteral(" - Resultado Procurado: ") + entreAspas(procurado),
                  QStringLiteral("Esta é uma ocorrencia de verificação da existencia do "
                                 "registro em outras tabelas. Se houver problemas de "
                                 "envio referente a este registro, verificar tais "
                                 "registros nos arquivos sendo enviado ou ja enviado."),
                  registro, {QStringLiteral("VALIDA_CHAVE.00002"), QStringLiteral("Arquivo XML")});
    };

    // p refers into m_pais, so nothing may add or forget a parent while it is in use.
    Pai &p = pai(TabelaXML);
    if (p.existe) {
        const QString chave = ChaveTab.toUpper();
        auto it = p.indices.find(chave);
        // The parent file is read only for a column list not yet indexed; later rows with the same
        // list go straight to the index.
        if (it == p.indices.end()) {
            AbreXML(TabelaXML);
            it = p.indices.insert(
                chave, std::make_shared<IndiceChaves>(m_dados.CdsVer2, partes(ChaveTab, QLatin1Char(';'))));
        }
        // Values are matched by position with the columns of ChaveTab and, unlike the column
        // names, are not trimmed here.
        const QStringList valores = Valores.split(QLatin1Char('|'));
        // More than ten values were never looked up: such a row is not found.
        const bool achou = valores.size() <= 10 && it.value()->contem(valores);
        if (!achou)
            avisarIntegridade();
    } else if (m_politica.paiAusenteSegueMarcarTodos && m_ctx.opcoes().CheckBoxXML) {
        // Every file was asked for, so the parent is missing because it was not written.
        avisarIntegridade();
    } else {
        // Here the parent file itself is absent, hence code 00001; 00002 is used when the parent's
        // row is not found, or when the policy treats the absent file that way.
        m_log.Log(
            QStringLiteral("Arquivo XML ") + entreAspas(TabelaXML) +
                QStringLiteral(
                    " não encontrado e é necessário para validar a integridade dos dados deste XML "
                    "Filho ") +
                entreAspas(m_arquivo.ArqXML),
            QStringLiteral("Execute a rotina por completo para gerar os xmls necessários para validação."),
            registro, {QStringLiteral("VALIDA_CHAVE.00001"), QStringLiteral("Arquivo XML")});
    }
    m_arquivo.Advertencia = false;
}
