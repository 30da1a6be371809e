/*
 * Describes the document registers, two for the models of procurement and contract documents and
 * one for miscellaneous documents, and holds the rules their forms check. The two model registers
 * come from one builder, where a flag adds the publication status; all three share one set of
 * button names. Descriptions are built on first use and kept. The free functions at the end hold
 * no state: they turn a chosen list entry into the code to store, check the report period against
 * the document type, and check a typed publication date. The period rules rely on the exact
 * entries the miscellaneous register offers, so lists and checks must change together.
 */
#include "CadastrosDocumentos.h"

#include "Funcoes.h"
#include "TiposCarga.h"

#include <QDate>
#include <QVariant>

namespace
{

using T = TipoControleCadastro;

// Has no parameter for a required message, so no field made here is marked as required by the
// description. The entries are taken by value and moved on, which spares a second copy of the
// list.
CampoCadastro campoDocumento(const char *coluna, const char *controle, const QString &rotulo,
                             T tipo = T::Texto, QList<ItemLista> itens = {})
{
    return campoCadastro(QLatin1String(coluna), QLatin1String(controle), rotulo, tipo, std::move(itens));
}

// The older generation's texts, with the button names these forms keep.
const TextosGeracao &textosDocumentos()
{
    // Must be static: the descriptions keep only a pointer to these texts, which would dangle if
    // the object were local to a call.
    static const TextosGeracao t = [] {
        // Works on a copy, so the three new button names do not reach other registers of the older
        // generation.
        TextosGeracao r = TextosGeracao::de(GeracaoCadastro::Antiga);
        r.nomeIncluir = QStringLiteral("BtnIncluir");
        r.nomeAlterar = QStringLiteral("BTNALTERA");
        r.nomeExcluir = QStringLiteral("RzBitBtn3");
        return r;
    }();
    return t;
}

// Column names are read as Latin-1 and titles as UTF-8, because titles such as "Nº Sequencial
// Doc." hold characters beyond ASCII. The grid keeps the order of the pairs.
QList<ColunaCadastro> gradeDocumentos(std::initializer_list<std::pair<const char *, const char *>> colunas)
{
    QList<ColunaCadastro> g;
    for (const auto &[c, t] : colunas)
        g.append({QLatin1String(c), QString::fromUtf8(t)});
    return g;
}

// Both model registers read the same chain, CdsModelo; licitacao only decides whether the
// publication status joins the fields and the grid.
DescricaoCadastro montarParam(const char *classe, const QString &titulo, bool licitacao)
{
    DescricaoCadastro d = cadastroAntigo(QLatin1String(classe), titulo, QStringLiteral("CdsModelo"));
    d.textos = &textosDocumentos();
    CampoCadastro codigo = campoDocumento("CODIGO", "DBEdit4", QStringLiteral("Código"));
    // Code and title identify the model and cannot be typed over. In the contract register they
    // are the only fields described here.
    codigo.somenteLeitura = true;
    codigo.largura = 6;
    CampoCadastro descricao = campoDocumento("TITULO", "DBEdit1", QStringLiteral("Descrição do Documento"));
    descricao.somenteLeitura = true;
    d.campos = {codigo, descricao};
    if (licitacao) {
        // The position in this array is the stored code, so new statuses belong at the end.
        // Inserting one in the middle would shift the codes after it and change the meaning of
        // rows already saved.
        const char *const situacoes[] = {"Abertura",
                                         "Retificação do edital de abertura",
                                         "Cancelamento",
                                         "Prorrogação",
                                         "Homologação",
                                         "Retificação da homologação",
                                         "Licitação fracassada",
                                         "Licitação deserta",
                                         "Anulação",
                                         "Revogação",
                                         "Suspensão / paralisação",
                                         "Adesão à ata de registro de preço",
                                         "Reabertura de Licitação Suspensa"};
        QList<ItemLista> itens;
        int n = 0;
        for (const char *s : situacoes) {
            // Incremented before use so that codes start at 1: "Abertura" becomes the text "1-
            // Abertura" with value "1", and the thirteenth entry gets "13".
            ++n;
            itens.append(
                {QString::number(n) + QStringLiteral("- ") + QString::fromUtf8(s), QString::number(n)});
        }
        d.campos.append(campoDocumento("SITUACAOTCE", "DBComboBox1", QStringLiteral("Situação da Publicação"),
                                       T::Lista, itens));
        // The same grid as the contract register's, plus the status column.
        d.grade = gradeDocumentos({{"CODIGO", ""}, {"CODIGO_TCE", ""}, {"TITULO", ""}, {"SITUACAOTCE", ""}});
    } else {
        d.grade = gradeDocumentos({{"CODIGO", ""}, {"CODIGO_TCE", ""}, {"TITULO", ""}});
    }
    return d;
}

DescricaoCadastro montarDocumentosDiversos()
{
    DescricaoCadastro d = cadastroAntigo(QStringLiteral("TFrmDocumentosDiversos"),
                                         QStringLiteral("Documentos Diversos"), QStringLiteral("CdsDocDiv"));
    d.textos = &textosDocumentos();
    // Set for this register only; the model registers leave it at its default.
    d.ordenarPeloTitulo = true;

    CampoCadastro numero = campoDocumento("DD_NUMERO", "DBEdit2", QStringLiteral("N.º Sequencial Docum."));
    // The hint is the only place in the description that states the number's format; no mask
    // enforces it.
    numero.dica =
        QStringLiteral("Número sequencial do documento no formato 99999999999/AAAA (número, barra e "
                       "ano com quatro dígitos), completado com zeros à esquerda.");
    CampoCadastro codigo = campoDocumento("CODIGO", "DBEdit1", QStringLiteral("Código"));
    codigo.somenteLeitura = true;
    codigo.largura = 6;
    CampoCadastro exercicio = campoDocumento("DD_EXERCICIO", "DBEdit3", QStringLiteral("Exercicio"));
    exercicio.largura = 4;
    CampoCadastro mes = campoDocumento("MES", "DBEdit4", QStringLiteral("Mês"));
    mes.largura = 2;
    CampoCadastro pdf = campoDocumento("DD_NOMEARQPDF", "DBEdit5", QStringLiteral("Nome do Arquivo PDF"));
    pdf.dica = QStringLiteral("DD_AAAAMM_99999.pdf: prefixo DD, ano e mês, sequencial com cinco dígitos.");

    // One entry per load type, in index order from 0 to QTD_TIPOS_CARGA - 1, so a type added to
    // that table appears here without a change.
    QList<ItemLista> cargas;
    for (int i = 0; i < QTD_TIPOS_CARGA; ++i)
        cargas.append({dadosTipoCarga(i).texto});
    CampoCadastro competencia = campoDocumento("DD_MESCOMPETENCIA", "DBEdit6", QStringLiteral("Mês Compet."));
    competencia.largura = 2;
    // The blank first entry lets the period number be left empty, which conferirPeriodoDocumento
    // demands for most document types. The list runs to 6 for the bimesters; the lower limits, 3
    // for "Qua" and 2 for "Sem", are enforced only by that check.
    QList<ItemLista> numeros{{QString()}};
    for (int n = 1; n <= 6; ++n)
        numeros.append({QString::number(n)});
    CampoCadastro pdfPublicacao = campoDocumento("DDP_NOMEARQPDF", "DBEdit8",
                                                 QStringLiteral("Nome do PDF (Comprovante de Publicação)"));
    pdfPublicacao.dica =
        QStringLiteral("DDP_AAAAMM_99999.pdf: prefixo DDP, ano e mês, sequencial com cinco dígitos.");

    // TDD_CODIGO and LCPUBL_CODIGO are code lists given no entries here, so the form has to supply
    // them before they can be used. The period texts "Bim", "Qua" and "Sem" are compared literally
    // in conferirPeriodoDocumento and must keep this spelling.
    d.campos = {
        numero,
        codigo,
        exercicio,
        mes,
        pdf,
        campoDocumento("TIPO", "ComboTipo", QStringLiteral("Tipo Gerado"), T::Lista, cargas),
        campoDocumento("DATA_TEMP", "DBDataTemp", QStringLiteral("Data Tempestivo"), T::Data),
        campoDocumento("TDD_CODIGO", "ComboTipoDoc", QStringLiteral("Tipo de Documento"), T::ListaCodigo),
        competencia,
        campoDocumento(
            "TIPO_PERIODO", "ComboTipoPeriodo", QStringLiteral("Tipo de Período"), T::Lista,
            {{QString()}, {QStringLiteral("Bim")}, {QStringLiteral("Qua")}, {QStringLiteral("Sem")}}),
        campoDocumento("NRO_PERIODO", "ComboNroPeriodo", QStringLiteral("Nro do Período"), T::Lista, numeros),
        campoDocumento("LCPUBL_CODIGO", "ComboTipoLocalPub", QStringLiteral("Tipo de Local de Publicação"),
                       T::ListaCodigo),
        campoDocumento("DDP_LOCALPUBLICACAO", "DBEdit7", QStringLiteral("Local da Publicação")),
        campoDocumento("DDP_DATAPUBLICACAO", "DBDataPublicacao", QStringLiteral("Data da Publicação"),
                       T::Data),
        pdfPublicacao,
        campoDocumento("DDP_TIPOPUBLICACAO", "ComboTipoPublic", QStringLiteral("Tipo de Publicação"),
                       T::ListaCodigo,
                       {{QStringLiteral("1 - DOC - Diário Oficial de Contas")},
                        {QStringLiteral("2 - DOE – Diário Oficial do MT")},
                        {QStringLiteral("3 - DOU – Diário Oficial da União")},
                        {QStringLiteral("4 - AMM – Jornal Oficial da AMM")},
                        {QStringLiteral("5 - Outros")}}),
        campoDocumento("DDP_NUMDIARIO", "DBEdit9", QStringLiteral("Número do diário/jornal")),
        campoDocumento("DDP_PAGINA", "DBEdit10", QStringLiteral("Número da Página"))};
    // Leaves out the period type and number, the publication type, and the journal's number and
    // page; these five are seen only in the entry fields.
    d.grade = gradeDocumentos({{"CODIGO", ""},
                               {"DD_NUMERO", "Nº Sequencial Doc."},
                               {"DD_EXERCICIO", "Exercicio"},
                               {"MES", "Mês"},
                               {"DD_MESCOMPETENCIA", "Mês Compet."},
                               {"TDD_CODIGO", "Tipo de Docto."},
                               {"DD_NOMEARQPDF", "Nome do Arquivo PDF"},
                               {"TIPO", "Tipo Gerado"},
                               {"DATA_TEMP", "Data do Tempestivo"},
                               {"LCPUBL_CODIGO", ""},
                               {"DDP_LOCALPUBLICACAO", ""},
                               {"DDP_DATAPUBLICACAO", ""},
                               {"DDP_NOMEARQPDF", ""}});
    return d;
}

// Accepts a single digit from 1 to ultimo, after trimming. With ultimo 3, "3" passes while "4",
// "0", an empty text and "abc" fail.
bool numeroNaLista(const QString &numero, int ultimo)
{
    bool ok = false;
    const int n = numero.trimmed().toInt(&ok);
    // The length test refuses "03", which toInt alone would accept as 3. It also means ultimo
    // cannot usefully go above 9.
    return ok && numero.trimmed().size() == 1 && n >= 1 && n <= ultimo;
}

} // namespace

const DescricaoCadastro &descricaoParamDocumento()
{
    // The flag true adds the publication status; the contract register below passes false.
    static const DescricaoCadastro d = montarParam(
        "TFrmParamDocumento", QStringLiteral("Parametrização dos Documentos para Licitação"), true);
    return d;
}

const DescricaoCadastro &descricaoParamDocumentoContrato()
{
    static const DescricaoCadastro d = montarParam(
        "TFrmParamDocumentoContrato", QStringLiteral("Parametrização dos Documentos para Contrato"), false);
    return d;
}

const DescricaoCadastro &descricaoDocumentosDiversos()
{
    static const DescricaoCadastro d = montarDocumentosDiversos();
    return d;
}

QStringList tiposDocumentoContrato()
{
    // Each entry must begin with its code, because codigoTceDoItem reads it back from the text:
    // "07 - Publicação de Contrato de Paralisação" gives 7.
    return {QStringLiteral("00 - Nenhum (Deixar vazio)"),
            QStringLiteral("01 - Contrato"),
            QStringLiteral("02 - Aditivo de Contrato"),
            QStringLiteral("03 - Acompanhamento de Contrato"),
            QStringLiteral("04 - Publicação de Contrato"),
            QStringLiteral("05 - Publicação de Contrato de Anulação"),
            QStringLiteral("06 - Publicação de Contrato de Rescisão"),
            QStringLiteral("07 - Publicação de Contrato de Paralisação"),
            QStringLiteral("08 - Fiscal de Contrato"),
            QStringLiteral("09 - Fundamento Jurídico")};
}

// Returns the code as an integer, so the leading zero is dropped: "09 - Fundamento Jurídico"
// becomes 9.
QVariant codigoTceDoItem(const QString &item)
{
    QString digitos;
    for (const QChar c : item) {
        // Stops at the first character that is not a digit, so digits later in the description
        // never join the code. An entry starting with a space or a letter yields no digits at all.
        if (!c.isDigit())
            break;
        digitos += c;
    }
    bool ok = false;
    const int codigo = digitos.toInt(&ok);
    // Three cases end in a null value: no leading digits, a number too large for int, and zero.
    // "00 - Nenhum (Deixar vazio)" is the last case, so choosing it clears the stored type.
    return ok && codigo > 0 ? QVariant(codigo) : QVariant();
}

// Checks the period type before the number, so the first message always concerns the field that
// decides which numbers are allowed. An empty result means the period is accepted.
FalhaPeriodo conferirPeriodoDocumento(const QString &tipoDocumento, const QString &tipoPeriodo,
                                      const QString &numeroPeriodo)
{
    // Cutting to three characters first keeps digits in the entry's description out of the code.
    // An entry starting "107 - " gives "107", and one starting "12 - " gives "12".
    const QString tipo = OnlyDigit(tipoDocumento.left(3));
    const QString periodo = tipoPeriodo.trimmed();
    const QString numero = numeroPeriodo.trimmed();
    const QString TIPO = QStringLiteral("TIPO_PERIODO");
    const QString NUMERO = QStringLiteral("NRO_PERIODO");
    // Type 107 takes bimesters only, numbered 1 to 6. The comparison is case-sensitive, so "bim"
    // would be refused.
    if (tipo == u"107") {
        if (periodo != u"Bim")
            return {QStringLiteral("Para Tipo de Documento \"107\" informar Tipo de Período Bimestre."),
                    TIPO};
        if (!numeroNaLista(numero, 6))
            return {QStringLiteral("Para Tipo de Documento \"RREO\" informar Bimestres (1,2,3,4,5 ou 6)."),
                    NUMERO};
        return {};
    }
    // These two types accept either period, and the limit follows the choice: "Qua" with 3 passes,
    // "Sem" with 3 is refused and points to NRO_PERIODO.
    if (tipo == u"108" || tipo == u"124") {
        if (periodo != u"Qua" && periodo != u"Sem")
            return {QStringLiteral("Para Tipo de Documento \"108\" ou \"124\" informar Tipo de Período "
                                   "Quadrimestre ou Semestre."),
                    TIPO};
        if (periodo == u"Qua" && !numeroNaLista(numero, 3))
            return {QStringLiteral("Para Tipo de Período Quadrimestre, informar Quadrimestre (1,2 ou 3)."),
                    NUMERO};
        if (periodo == u"Sem" && !numeroNaLista(numero, 2))
            return {QStringLiteral("Para Tipo de Período Semestre, informar Semestre (1 ou 2)."), NUMERO};
        return {};
    }
    // Type 109 takes quadrimesters only, so "Sem" is refused here although types 108 and 124 allow
    // it.
    if (tipo == u"109") {
        if (periodo != u"Qua")
            return {QStringLiteral("Para Tipo de Documento \"109\" informar Tipo de Período Quadrimestre."),
                    TIPO};
        if (!numeroNaLista(numero, 3))
            return {QStringLiteral("Para Tipo de Documento \"RREO\" informar Quadrimestres (1,2 ou 3)."),
                    NUMERO};
        return {};
    }
    // Other types, including an entry with no code, must leave both fields blank. With "Bim" and 2
    // filled in, the period type is reported first; the number is reported only once the type is
    // cleared.
    if (!periodo.isEmpty())
        return {QStringLiteral("Para esse Tipo de Documento, Tipo de Período não deve ser informado."), TIPO};
    if (!numero.isEmpty())
        return {QStringLiteral("Para esse Tipo de Documento, Número do Período não deve ser informado."),
                NUMERO};
    return {};
}

bool dataPublicacaoValida(const QString &texto)
{
    // A text without digits counts as blank, which covers a date mask left unfilled, with only its
    // slashes.
    if (OnlyDigit(texto).isEmpty())
        return true;
    // QDate checks the calendar as well as the format: 29/02/2024 passes, while 31/02/2024 and a
    // half-typed date fail.
    return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy")).isValid();
}
