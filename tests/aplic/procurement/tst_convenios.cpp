// Os convênios do mês (convênio e aditivos, participantes, certidões dos participantes, prestações de
// contas, publicações e rescisões) e os consórcios de municípios (entradas e saídas) da carga mensal de
// janeiro de 2017 da entidade 1: números do convênio e do aditivo, esferas e a soma das participações,
// conta bancária, lei, verificações com os seus textos e onde corrigir; os layouts.
#include "Consorcios.h"
#include "Convenios.h"
#include "ExecutorGerador.h"
#include "Licitacao.h"
#include "LinhasTeste.h"
#include "RegistroGeradores.h"
#include "TextosGerador.h"

#include <QTest>

namespace
{

using linhasTeste::Linha;
using linhasTeste::Linhas;
using linhasTeste::nulo;
using linhasTeste::sql;

// Um convênio da entidade 1, assinado em janeiro de 2017, municipal 50% (concedente 1) e não governamental
// 50% (favorecido 300), na conta 5701 (banco 001, agência 1234, conta 12345-6, classe 1).
struct Convenio {
    // The additive and accounting helpers insert CONVENIO = 1 as a literal, so an agreement that
    // is to receive them must keep this default. A second agreement in the same row needs another
    // key, as the law test does with 2.
    int convenio = 1;
    QVariant numero = QStringLiteral("15/2017");
    int ano = 2017;
    int empresa = 1;
    // Supplier 300 is expected to come out as 33.444.555/0001-81 and grantor 1, set just below, as
    // 12.345.678/0001-95. The participant and certificate expectations depend on these two
    // registrations existing in the demonstration data.
    QVariant codif = 300;
    QVariant concedente = 1;
    QVariant data = QStringLiteral("2017-01-12");
    QVariant vencimento = QStringLiteral("2017-12-31");
    QVariant publicacao = QStringLiteral("2017-01-13");
    QVariant objeto = QStringLiteral("Objeto");
    QVariant valor = QStringLiteral("1000.00");
    // The text before the dash is a code of the agreement type and not of a sphere; the spheres
    // come from tipoFavorecido and tipoConcedente. "3 - Municipal" is expected as CONV_Tipo 2, and
    // "4" as CONV_Tipo 1.
    QVariant tipo = QStringLiteral("3 - Municipal");
    QVariant modalidade = QStringLiteral("1");
    QVariant tipoFavorecido = QStringLiteral("4");
    QVariant tipoConcedente = QStringLiteral("3");
    // Despite its name this is the favoured party's percentage, bound to PARTICFAVOR; the party
    // itself is codif. Together with participacaoConcedente it must reach 100, or the form run
    // logs the sum error.
    QVariant favorecido = QStringLiteral("50");
    QVariant participacaoConcedente = QStringLiteral("50");
    QVariant conta = QStringLiteral("5701");
    // Number and year separated by a dash. The expected LEI_Numero is the number padded to five
    // digits, a slash and the year: 123-2017 becomes 00123/2017, which fills the ten characters of
    // the column.
    QVariant lei = QStringLiteral("123-2017");
    // A null that still carries the integer type, meaning no public work: CONV_Obra is then
    // expected as N, while a number such as 3 gives S.
    QVariant obra = QVariant(QMetaType(QMetaType::Int));
    QVariant funcao = QStringLiteral("08");
    // Null means not rescinded. The insert below fills the publication date of the rescission in
    // every case, so this date alone decides whether a test agreement has a rescission.
    QVariant rescisao = nulo();
    QVariant motivo = nulo();
};

// Turns the structure into one insert, so a test row names just the fields it changes and inherits
// the rest.
Linha convenio(const Convenio &v)
{
    // The bound list follows the order of the question marks, so a new column has to be added in
    // the same position in both. Amounts and percentages travel as text and are cast to two
    // decimals by the database. The prestação type, the two instalments and the rescission's
    // publication date are literals, which is why the expected rows repeat 01, 2 and 23/01/2017.
    return sql(QStringLiteral(
                   "INSERT INTO CADCONV (CONVENIO, NUMCONV, ANO, EMPRESA, CODIF, CODIF_CONC, DATA, DTVENC, "
                   "DTPUB, ESPECIF, VALOR, TIPOPRES, TIPO, MODALIDADE, TIPOFAVOREC, TIPOCONC, PARTICFAVOR, "
                   "PARTICCONC, NUMPARCELA, CONTA, LEGISLACAONUM, NUMOBRA, FUNCAO, DATA_ANU, MOTIVO_ANU, "
                   "DATA_PUBL_ANU) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, CAST(? AS NUMERIC(15,2)), "
                   "'01 - 30 dias', ?, ?, ?, ?, CAST(? AS NUMERIC(15,2)), CAST(? AS NUMERIC(15,2)), 2, ?, "
                   "?, ?, ?, ?, ?, '2017-01-23')"),
               {v.convenio,
                v.numero,
                v.ano,
                v.empresa,
                v.codif,
                v.concedente,
                v.data,
                v.vencimento,
                v.publicacao,
                v.objeto,
                v.valor,
                v.tipo,
                v.modalidade,
                v.tipoFavorecido,
                v.tipoConcedente,
                v.favorecido,
                v.participacaoConcedente,
                v.conta,
                v.lei,
                v.obra,
                v.funcao,
                v.rescisao,
                v.motivo});
}

// Um aditamento do convênio 1 lançado em 20/01/2017.
struct Aditivo {
    QVariant termo = QStringLiteral("02/2017");
    QString data = QStringLiteral("2017-01-20");
    // One day after the default agreement's end, 2017-12-31. The default additive therefore
    // changes both term and value, which the expectations number as nature 4; with the agreement's
    // own end date it becomes nature 2.
    QVariant fim = QStringLiteral("2018-01-01");
    QVariant descricao = QStringLiteral("Acréscimo");
    // The sign drives CONV_TipoAditivoValor: 500 gives 1, -100 gives 2 and 0 leaves it blank. It
    // is text because the insert casts it to a two-decimal number.
    QString valor = QStringLiteral("500");
};

// Bound to agreement 1 by a literal, so the list of rows must also hold an agreement with that
// key, placed before it as the tests do.
Linha aditivo(const Aditivo &a)
{
    return sql(
        QStringLiteral("INSERT INTO CADCONVADITAMENTO (CONVENIO, TERMO, DTLAN, DATAENCERRAMENTO, DESCRICAO, "
                       "VALOR) VALUES (1, ?, ?, ?, ?, CAST(? AS NUMERIC(15,2)))"),
        {a.termo, a.data, a.fim, a.descricao, a.valor});
}

// Um convênio de 2016 (7/2016) que só o aditamento traz ao mês.
Linha convenioDe2016()
{
    // The signature date lies outside the month while the end date, 2017-12-31, and the
    // publication, 2017-01-13, keep their defaults. The key also stays 1, which lets additives and
    // accounting documents attach to it.
    return convenio({.numero = QStringLiteral("7/2016"), .ano = 2016, .data = QStringLiteral("2016-05-01")});
}

// Um documento de prestação de contas do convênio 1, no pagamento 3 (20/01/2017) do empenho 7001.
Linhas prestacao(const QVariant &origem, const QVariant &documento,
                 const QString &data = QStringLiteral("2017-01-25"))
{
    // The four rows form a chain and go in from parent to child: the commitment points to the
    // agreement, the payment to the commitment, the accounting to the payment and the document to
    // the accounting. Payment number 3 comes out as the instalment and its date as PCCONV_Data,
    // while the parameter date is the one that places the accounting in or out of the month.
    return {
        sql(QStringLiteral(
            "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CONVENIO) VALUES (7001, 7001, 7001, 1)")),
        sql(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG) VALUES (7001, 3, '2017-01-20')")),
        sql(QStringLiteral(
                "INSERT INTO DESPESPRESTACAO (PRESTACAO, PKEMP, NUMSUB, DTPRESTACAO) VALUES (1, 7001, 3, "
                "?)"),
            {data}),
        sql(QStringLiteral(
                "INSERT INTO DESPESPRESTACAODOC (PRESTACAO, ORIGEM, DOCUM, TOTAL) VALUES (1, ?, ?, 1500)"),
            {origem, documento})};
}

// Type 02 and the period from 02/01/2017 to 30/06/2017 are fixed, so the certificate is valid
// throughout January. The type also tells it apart from the demonstration certificate of supplier
// 300, which is expected with type 01.
Linha certidao(int codif, const QString &numero)
{
    return sql(QStringLiteral(
                   "INSERT INTO DESFORCRC (CODIF, DOCNUMCRC, TIPOCERT_TCE, DATAEMICRC, DATAFIM) VALUES (?, "
                   "?, '02', '2017-01-02', '2017-06-30')"),
               {codif, numero});
}

// The end is a variant because a municipality still in the consortium has a null there, whereas
// the start is required text.
Linha consorcio(int empresa, const QString &municipio, const QString &inicio, const QVariant &fim)
{
    return sql(QStringLiteral(
                   "INSERT INTO TCEMT_CONSORCIO (EMPRESA, CODIGOMUNICIPIO, DATAINICIO, DATAFIM) VALUES (?, "
                   "?, ?, ?)"),
               {empresa, municipio, inicio, fim});
}

bool prepararConvenios(ExecutorGerador &e, const Linhas &linhas)
{
    // Child tables are named before their parents: additives before agreements, documents before
    // accountings. DESFORCRC is not in the list, and the certificate tests rely on the
    // demonstration row of supplier 300 being there. This step comes before the options are
    // changed and the generator is run.
    return linhasTeste::gravar(
        e, {"CADCONVADITAMENTO", "CADCONV", "DESPESPRESTACAODOC", "DESPESPRESTACAO", "TCEMT_CONSORCIO"},
        linhas);
}

// The row of CONVENIO.XML of the default agreement.
const QString LINHA_CONVENIO =
    QStringLiteral("00000000015/2017|00000000000/2017|1|2|1|0.00|0.00|50.00|50.00|1|12/01/2017|31/12/"
                   "2017|Objeto|13/01/2017||1000.00|2|"
                   "01|<nulo>|001|1234|12345-6|1|00123/2017|N|08");
// The place to correct that ends most agreement messages. Errors about the objective use a longer
// path that also names the field, so they are spelled out in their own rows.
const QString MENU = QStringLiteral("Módulo Contas > Cadastros Auxiliares > 8 - Convênios");

// Qt Test calls a slot ending in _data first and then runs the slot of the same name once per row;
// the slots without such a pair run once. The class keeps no fields, and each run builds its own
// executor, so rows do not depend on one another's order.
class TstConvenios : public QObject
{
    Q_OBJECT

  private slots:
    void layouts();
    void arquivoConvenio_data();
    void arquivoConvenio();
    void participantes_data();
    void participantes();
    void certidoes_data();
    void certidoes();
    void prestacoes_data();
    void prestacoes();
    void publicacaoERescisao_data();
    void publicacaoERescisao();
    void planilhaNaoGrava();
    void consorcios_data();
    void consorcios();
    void cargaInicial();
};

// Fixes the contract of the eight output files, with field names, types, sizes and order, and then
// the binding of the generators. Nine methods are checked against eight layouts because
// CONVENIO_PLANILHA_ITEM has a generator bound but no layout in this list.
void TstConvenios::layouts()
{
    ExecutorGerador e;
    // QVERIFY2 leaves the test function when the condition fails, so nothing below runs on an
    // executor that did not start, and the report shows its own error text.
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    registrarGeradoresLicitacao(e.dados(), registro);
    // clang-format off
    const QList<std::pair<QString, QStringList>> layouts{
        {"CONVENIO.XML", {"CONV_Numero:S:16", "CONV_NumAditivo:S:16", "CONV_Natureza:S:1", "CONV_Tipo:S:1", "CONV_Modalidade:S:1", "CONV_ParticFederal:S:6", "CONV_ParticEstadual:S:6", "CONV_ParticMunicipal:S:6", "CONV_ParticNaoGovernamental:S:6", "TMO_Codigo:S:1", "CONV_DataAssinatura:S:10", "CONV_DataVencimento:S:10", "CONV_Objetivo:S:255", "CONV_DataPublicacao:S:10", "CONV_TipoAditivoValor:S:1", "CONV_Valor:S:17", "CONV_NumParcela:I:0", "CONV_TipoPrestacaoContas:S:2", "CONV_NomeArqPDF:S:21", "BCO_Codigo:S:3", "AGN_Codigo:S:10", "CCBCO_Numero:S:16", "CCBCO_Tipo:S:1", "LEI_Numero:S:10", "CONV_Obra:S:1", "CONV_AreaAplicacao:S:2"}},
        {"PARTICIPANTE_CONVENIO.XML", {"CONV_Numero:S:16", "CONV_NumAditivo:S:16", "CG_Identificacao:S:20", "PCONV_PercParticip:S:6", "PCONV_ValorParticip:S:17"}},
        {"PARTICIPANTE_CONVENIO_CERTIDAO.XML", {"CONV_Numero:S:16", "CONV_NumAditivo:S:16", "CG_Identificacao:S:20", "PCONVC_Numero:S:25", "TCERT_Codigo:S:2", "PCONVC_DataEmissao:S:10", "PCONVC_DataValidade:S:10"}},
        {"PRESTACAO_CONTAS_CONVENIO.XML", {"CONV_Numero:S:16", "CONV_NumAditivo:S:16", "PCCONV_NumParcela:I:0", "PCCONV_Data:S:10", "PCCONV_OrigemRecurso:S:1", "PCCONV_NumProtocolo:S:16", "PCCONV_NumOficioEncamin:S:16", "PCCONV_DataOficioEncamin:S:10", "PCCONV_Valor:S:17", "PCCONV_Aprovada:S:1", "PCCONV_MotivoNaoAprovacao:S:250", "PCCONV_Providencias:S:250", "PCCONV_RendimentoAplicacao:S:17"}},
        {"PUBLICACAO_CONVENIO.XML", {"CONV_Numero:S:16", "CONV_NumAditivo:S:16", "PCONV_Data:S:10", "PCONV_Tipo:S:1", "PCONV_VeicComunicacao:S:255"}},
        {"RESCISAO_CONVENIO.XML", {"CONV_NUMERO:S:16", "CONV_NUMADITIVO:S:16", "RCONV_DATA:S:10", "RCONV_MOTIVO:S:120", "RCONV_DATAPUBLICACAO:S:10"}},
        {"CONSORCIO_MUNICIPIOS_INICIO.XML", {"CMI_CodigoMunicipio:S:6", "CMI_DataInicio:S:10"}},
        {"CONSORCIO_MUNICIPIOS_FIM.XML", {"CMI_CodigoMunicipio:S:6", "CMI_DataInicio:S:10", "CMF_DataFim:S:10"}},
    };
    // clang-format on
    for (const auto &[arquivo, campos] : layouts) {
        // Each entry reads as name, type and size, with size 0 for the integer fields. The lists
        // are compared in order, so moving a column fails just as renaming one does.
        // RESCISAO_CONVENIO.XML has its names in capitals, and the comparison is case-sensitive.
        QCOMPARE(descreverLayout(e.dados(), arquivo), campos);
        QCOMPARE(colunasSemCorte(e.dados(), arquivo), QStringList());
    }
    // The names are plain character pointers so that the same pointer can serve as the failure
    // message of QVERIFY2, which shows which method is not bound.
    for (const char *metodo :
         {"CONVENIO", "CONVENIO_PLANILHA_ITEM", "PARTICIPANTE_CONVENIO", "PARTICIPANTE_CONVENIO_CERTIDAO",
          "PRESTACAO_CONTAS_CONVENIO", "PUBLICACAO_CONVENIO", "RESCISAO_CONVENIO",
          "CONSORCIO_MUNICIPIOS_INICIO", "CONSORCIO_MUNICIPIOS_FIM"})
        QVERIFY2(registro.vinculado(QString::fromLatin1(metodo)), metodo);
}

void TstConvenios::arquivoConvenio_data()
{
    // Column names and types must match the QFETCH calls of the test function, and the values of a
    // row are streamed in this same order. A mismatch is found when the test runs, not when it is
    // compiled.
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<bool>("semTela");
    QTest::addColumn<QString>("zeros");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");

    // The %1 survives until a row calls arg with the calculated sum. That sum is expected with a
    // decimal comma and without useless zeros: 99,99 in one case and 50 in the other. The
    // agreement number is fixed in the text, so it serves rows with the default number.
    const QString soma =
        QStringLiteral(
            "ERRO|1|A soma dos percentuais do convênio n.º \"15/2017\" deverá ser igual a 100 (calculado = "
            "%1) para as participações federal, estadual, municipal e não governamental|") +
        MENU;
    // An additive takes its objective from its own description, so its error sends the user to the
    // additive tab and not to the object field of the agreement.
    const QString objetivoAditivo =
        QStringLiteral("Módulo Contas > Cadastros Auxiliares > 8 - Convênios > Aba Aditamento/Quitação, "
                       "campo Descrição das alterações efetuadas no aditamento");
    // clang-format off
    QTest::newRow("assinado no mês: números, esferas, conta, lei") << Linhas{convenio({})} << false << "N" << QStringList{LINHA_CONVENIO} << QStringList{};
    // Fifteen digits plus the slash already fill the 16 characters of CONV_Numero, so the cut
    // drops the whole year. The object goes from 300 to 255 characters, and neither cut is logged.
    QTest::newRow("número longo e objeto de 300: cortados") << Linhas{convenio({.numero = "123456789012345", .objeto = QString(300, 'x')})} << false << "N" << QStringList{QString(LINHA_CONVENIO).replace("00000000015/2017", "123456789012345/").replace("Objeto", QString(255, 'x'))} << QStringList{};
    QTest::newRow("outra entidade: fora") << Linhas{convenio({.empresa = 2})} << false << "N" << QStringList{} << QStringList{};
    // The publication date is still 13/01/2017 here, which shows that the signature date is what
    // selects the agreement for this file.
    QTest::newRow("assinado em fevereiro: fora") << Linhas{convenio({.data = "2017-02-01"})} << false << "N" << QStringList{} << QStringList{};
    // The record is still produced, with 00/00/0000 for the missing dates and blanks for the
    // missing texts. Without a modality the instalments come out as 0 instead of 2. The order of
    // the five messages is part of the expectation, and since the form run has errors the file is
    // not expected to be written.
    QTest::newRow("sem modalidade, vencimento, publicação, objeto e área: um erro cada") << Linhas{convenio({.vencimento = nulo(), .publicacao = nulo(), .objeto = nulo(), .modalidade = nulo(), .funcao = nulo()})} << false << "N" << QStringList{"00000000015/2017|00000000000/2017|1|2||0.00|0.00|50.00|50.00|1|12/01/2017|00/00/0000||00/00/0000||1000.00|0|01|<nulo>|001|1234|12345-6|1|00123/2017|N|"} << QStringList{"ERRO|1|Modalidade do Convênio não Informado (Convênio n.º 15/2017)|" + MENU, "ERRO|1|Data de Encerramento não Informado (Convênio n.º 15/2017)|" + MENU, "ERRO|1|Data de Publicação do Convênio não Informado (Convênio n.º 15/2017)|" + MENU, "ERRO|1|Objetivo do Convênio não Informado (Convênio n.º 15/2017)|Módulo Contas > Cadastros Auxiliares > 8 - Convênios, campo Objeto/Descrição do Convênio/Termo", "ERRO|1|Área de Aplicação do Convênio não Informado (Convênio n.º 15/2017)|" + MENU};
    // The percentages add up to 51 and the end date and modality are missing, yet the log stays
    // empty under this policy and the file is written.
    QTest::newRow("sem tela: nenhuma dessas verificações") << Linhas{convenio({.vencimento = nulo(), .modalidade = nulo(), .favorecido = "1"})} << true << "N" << QStringList{"00000000015/2017|00000000000/2017|1|2||0.00|0.00|50.00|1.00|1|12/01/2017|00/00/0000|Objeto|13/01/2017||1000.00|0|01|<nulo>|001|1234|12345-6|1|00123/2017|N|08"} << QStringList{};
    // The municipal column receives the grantor's 66.66 and the non-governmental one the favoured
    // party's 33.33. Their sum is one hundredth short of 100, and that is already enough for the
    // error: there is no rounding tolerance.
    QTest::newRow("33,33 e 66,66: soma 99,99") << Linhas{convenio({.favorecido = "33.33", .participacaoConcedente = "66.66"})} << false << "N" << QStringList{QString(LINHA_CONVENIO).replace("|50.00|50.00|", "|66.66|33.33|")} << QStringList{soma.arg("99,99")};
    QTest::newRow("33,33 e 66,67: soma 100") << Linhas{convenio({.favorecido = "33.33", .participacaoConcedente = "66.67"})} << false << "N" << QStringList{QString(LINHA_CONVENIO).replace("|50.00|50.00|", "|66.67|33.33|")} << QStringList{};
    // Both parties are in sphere 3, one written as "3 - Municipal" and the other as "3", and 40 +
    // 60 come out in a single column. The sphere must therefore be recognised with or without its
    // description.
    QTest::newRow("mesma esfera: somadas") << Linhas{convenio({.tipoFavorecido = "3 - Municipal", .favorecido = "40", .participacaoConcedente = "60"})} << false << "N" << QStringList{QString(LINHA_CONVENIO).replace("|50.00|50.00|", "|100.00|0.00|")} << QStringList{};
    // A sphere outside 1 to 4 goes to none of the four columns. The favoured party's 50 is lost
    // from the sum, which stops at the grantor's 50 and raises the error.
    QTest::newRow("esfera 5: em nenhuma, soma 50") << Linhas{convenio({.tipoFavorecido = "5"})} << false << "N" << QStringList{QString(LINHA_CONVENIO).replace("|50.00|50.00|", "|50.00|0.00|")} << QStringList{soma.arg("50")};
    QTest::newRow("federal e estadual, tipo 1 do convênio") << Linhas{convenio({.tipo = "4", .tipoFavorecido = "1", .tipoConcedente = "2"})} << false << "N" << QStringList{QString(LINHA_CONVENIO).replace("|1|2|1|0.00|0.00|50.00|50.00|", "|1|1|1|50.00|50.00|0.00|0.00|")} << QStringList{};
    // With modality 2 the instalments are null, but the participations by sphere are still written
    // here. The participants file behaves differently and leaves its percentage and value null.
    QTest::newRow("modalidade 2: sem parcelas") << Linhas{convenio({.modalidade = "2"})} << false << "N" << QStringList{QString(LINHA_CONVENIO).replace("|1|2|1|0.00", "|1|2|2|0.00").replace("|1000.00|2|", "|1000.00|<nulo>|")} << QStringList{};
    // The four bank fields come out blank together and nothing is logged, so a missing account is
    // accepted.
    QTest::newRow("sem conta bancária") << Linhas{convenio({.conta = nulo()})} << false << "N" << QStringList{QString(LINHA_CONVENIO).replace("|001|1234|12345-6|1|", "|||||")} << QStringList{};
    // With the zero-padding option on, an absent account still gets its padding: ten zeros for the
    // agency and fourteen zeros, a dash and a zero for the account. Bank and account type remain
    // blank.
    QTest::newRow("sem conta bancária, zeros à esquerda") << Linhas{convenio({.conta = nulo()})} << false << "S" << QStringList{QString(LINHA_CONVENIO).replace("|001|1234|12345-6|1|", "||0000000000|00000000000000-0||")} << QStringList{};
    // The agency is padded to 10 characters and the account to 16 counting the dash and check
    // digit, the full widths of their columns. The bank code does not change.
    QTest::newRow("conta com zeros à esquerda") << Linhas{convenio({})} << false << "S" << QStringList{QString(LINHA_CONVENIO).replace("|1234|12345-6|", "|0000001234|00000000012345-6|")} << QStringList{};
    QTest::newRow("lei sem traço: sem lei, sem erro") << Linhas{convenio({.lei = "123"})} << false << "N" << QStringList{QString(LINHA_CONVENIO).replace("00123/2017", "")} << QStringList{};
    // Two agreements are needed here, so the second has its own key and number. A null law and a
    // law numbered 0 both leave the field blank, without any message.
    QTest::newRow("lei vazia e lei de número zero: sem lei") << Linhas{convenio({.lei = nulo()}), convenio({.convenio = 2, .numero = "16/2017", .lei = "0-2017"})} << false << "N" << QStringList{QString(LINHA_CONVENIO).replace("00123/2017", ""), QString(LINHA_CONVENIO).replace("00123/2017", "").replace("00000000015/2017", "00000000016/2017")} << QStringList{};
    QTest::newRow("com obra") << Linhas{convenio({.obra = 3})} << false << "N" << QStringList{QString(LINHA_CONVENIO).replace("|N|08", "|S|08")} << QStringList{};
    // The agreement itself is absent because it was signed in 2016. The additive's row takes
    // signature and publication from the additive's date, the end from its closing date, the
    // objective from its description and the value from its own 500, not the agreement's 1000.
    // Spheres, account, law and instalments still come from the agreement.
    QTest::newRow("aditivo do mês: natureza 4, datas e valor do aditivo") << Linhas{convenioDe2016(), aditivo({})} << false << "N" << QStringList{"00000000007/2016|00000000002/2017|4|2|1|0.00|0.00|50.00|50.00|1|20/01/2017|01/01/2018|Acréscimo|20/01/2017|1|500.00|2|01|<nulo>|001|1234|12345-6|1|00123/2017|N|08"} << QStringList{};
    // A reduction keeps nature 4, since the term also changes, but the value type becomes 2 and
    // the amount keeps its minus sign. The agreement comes before its additive.
    QTest::newRow("assinado e aditado no mês: convênio e aditivo") << Linhas{convenio({}), aditivo({.valor = "-100"})} << false << "N" << QStringList{LINHA_CONVENIO, "00000000015/2017|00000000002/2017|4|2|1|0.00|0.00|50.00|50.00|1|20/01/2017|01/01/2018|Acréscimo|20/01/2017|2|-100.00|2|01|<nulo>|001|1234|12345-6|1|00123/2017|N|08"} << QStringList{};
    // The closing date equals the agreement's end, so the term has not changed: the nature falls
    // to 2 and the end date is null instead of being repeated.
    QTest::newRow("aditivo de valor no mesmo vencimento: natureza 2, sem vencimento") << Linhas{convenioDe2016(), aditivo({.fim = "2017-12-31"})} << false << "N" << QStringList{"00000000007/2016|00000000002/2017|2|2|1|0.00|0.00|50.00|50.00|1|20/01/2017|<nulo>|Acréscimo|20/01/2017|1|500.00|2|01|<nulo>|001|1234|12345-6|1|00123/2017|N|08"} << QStringList{};
    // The message about the objective comes before the one about the number, and the record is
    // still produced with both fields blank.
    QTest::newRow("aditivo sem termo nem descrição: dois erros") << Linhas{convenioDe2016(), aditivo({.termo = nulo(), .descricao = nulo()})} << false << "N" << QStringList{"00000000007/2016||4|2|1|0.00|0.00|50.00|50.00|1|20/01/2017|01/01/2018||20/01/2017|1|500.00|2|01|<nulo>|001|1234|12345-6|1|00123/2017|N|08"} << QStringList{"ERRO|1|Objetivo do Convênio não Informado (Convênio n.º 7/2016)|" + objetivoAditivo, "ERRO|1|Para Natureza de Convênio diferente de 1, o Numero do Aditivo do Convênio (Convênio: 7/2016) não pode ser vazio|Módulo Contas > Cadastros Auxiliares > Convênio"};
    // The missing year comes from the additive's date, 20/01/2017. The agreement is from 2016, so
    // the row would show 2016 if the year were taken from there.
    QTest::newRow("termo sem barra (01): o ano da data do aditivo") << Linhas{convenioDe2016(), aditivo({.termo = "01"})} << false << "N" << QStringList{"00000000007/2016|00000000001/2017|4|2|1|0.00|0.00|50.00|50.00|1|20/01/2017|01/01/2018|Acréscimo|20/01/2017|1|500.00|2|01|<nulo>|001|1234|12345-6|1|00123/2017|N|08"} << QStringList{};
    QTest::newRow("termo 0001/17: ano de dois dígitos") << Linhas{convenioDe2016(), aditivo({.termo = "0001/17"})} << false << "N" << QStringList{"00000000007/2016|00000000001/2017|4|2|1|0.00|0.00|50.00|50.00|1|20/01/2017|01/01/2018|Acréscimo|20/01/2017|1|500.00|2|01|<nulo>|001|1234|12345-6|1|00123/2017|N|08"} << QStringList{};
    // A year of three digits can be neither completed nor accepted, so the number is left blank
    // and the message quotes the term as it was typed. The generic message about an empty number
    // is not added to it.
    QTest::newRow("termo de ano ilegível (01/207): erro com o aditivo, sem número") << Linhas{convenioDe2016(), aditivo({.termo = "01/207"})} << false << "N" << QStringList{"00000000007/2016||4|2|1|0.00|0.00|50.00|50.00|1|20/01/2017|01/01/2018|Acréscimo|20/01/2017|1|500.00|2|01|<nulo>|001|1234|12345-6|1|00123/2017|N|08"} << QStringList{"ERRO|1|O Ano do Aditivo deve vir depois da barra do Termo, com 2 ou 4 dígitos (Convênio: 7/2016 - Aditivo: 01/207)|Módulo Contas > Cadastros Auxiliares > Convênio"};
    // Both additives close on 01/01/2018 and both count as changing the term, so the comparison is
    // with the agreement's own end of 31/12/2017 and not with the previous additive. The second
    // has value 0, which gives nature 3 and a blank value type.
    QTest::newRow("dois aditivos no mês: cada linha com o seu número e a sua natureza") << Linhas{convenioDe2016(), aditivo({}), aditivo({.termo = "03/2017", .data = "2017-01-27", .descricao = "Prorrogação", .valor = "0"})} << false << "N" << QStringList{"00000000007/2016|00000000002/2017|4|2|1|0.00|0.00|50.00|50.00|1|20/01/2017|01/01/2018|Acréscimo|20/01/2017|1|500.00|2|01|<nulo>|001|1234|12345-6|1|00123/2017|N|08", "00000000007/2016|00000000003/2017|3|2|1|0.00|0.00|50.00|50.00|1|27/01/2017|01/01/2018|Prorrogação|27/01/2017||0.00|2|01|<nulo>|001|1234|12345-6|1|00123/2017|N|08"} << QStringList{};
    // With no closing date and no value, the nature is 5. The end date comes out null here, unlike
    // the 00/00/0000 of an agreement without an end date.
    QTest::newRow("aditivo sem encerramento: o seu número, natureza 5, erro") << Linhas{convenioDe2016(), aditivo({.termo = "01", .fim = nulo(), .valor = "0"})} << false << "N" << QStringList{"00000000007/2016|00000000001/2017|5|2|1|0.00|0.00|50.00|50.00|1|20/01/2017|<nulo>|Acréscimo|20/01/2017||0.00|2|01|<nulo>|001|1234|12345-6|1|00123/2017|N|08"} << QStringList{"ERRO|1|Data de Encerramento não Informado (Convênio n.º 7/2016)|" + MENU};
    // Unlike the checks on the agreement, which are silent without a screen, this one still logs.
    // It is also the row that shows a file being written in spite of an error under that policy.
    QTest::newRow("aditivo sem encerramento, sem tela: o mesmo erro") << Linhas{convenioDe2016(), aditivo({.termo = "01", .fim = nulo(), .valor = "0"})} << true << "N" << QStringList{"00000000007/2016|00000000001/2017|5|2|1|0.00|0.00|50.00|50.00|1|20/01/2017|<nulo>|Acréscimo|20/01/2017||0.00|2|01|<nulo>|001|1234|12345-6|1|00123/2017|N|08"} << QStringList{"ERRO|1|Data de Encerramento não Informado (Convênio n.º 7/2016)|" + MENU};
    // clang-format on
}

void TstConvenios::arquivoConvenio()
{
    QFETCH(Linhas, linhas);
    QFETCH(bool, semTela);
    QFETCH(QString, zeros);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    // The policy is given at construction, so it is already in force when the generators are
    // registered and the rows are stored.
    ExecutorGerador e(semTela ? PoliticaGeracao::semTela() : PoliticaGeracao::formulario());
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    registrarGeradoresLicitacao(e.dados(), registro);
    QVERIFY2(prepararConvenios(e, linhas), qPrintable(e.erro()));
    // The option is changed in the executor's context after the rows are stored and before the
    // run, so the generator sees the value of this test row.
    alterarOpcoes(e.contexto(), [&](OpcoesCarga &o) { o.CkZeroAEsquerdaNaContaBancaria = zeros; });
    const ResultadoGerador r = e.rodar(QStringLiteral("CONVENIO.XML"), CONVENIO);
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    QCOMPARE(TextosGerador::textoLog(r.log), log);
    // Writing needs at least one record. With the form policy an error in the log also prevents
    // it; without a screen it does not. The row with five errors therefore yields a record but no
    // file, while the additive without a closing date is written when there is no screen.
    QCOMPARE(r.gravado, !registros.isEmpty() && (log.isEmpty() || semTela));
}

void TstConvenios::participantes_data()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");

    // The value is the percentage applied to the agreement: 50% of 1000.00 is 500.00. The
    // grantor's line comes before the favoured party's in the expectations that have both.
    const QString concedente =
        QStringLiteral("00000000015/2017|00000000000/2017|12.345.678/0001-95|50.00|500.00");
    const QString favorecido =
        QStringLiteral("00000000015/2017|00000000000/2017|33.444.555/0001-81|50.00|500.00");
    // clang-format off
    QTest::newRow("concedente e favorecido") << Linhas{convenio({})} << QStringList{concedente, favorecido};
    QTest::newRow("modalidade 2: sem participação nem valor") << Linhas{convenio({.modalidade = "2"})} << QStringList{"00000000015/2017|00000000000/2017|12.345.678/0001-95|<nulo>|<nulo>", "00000000015/2017|00000000000/2017|33.444.555/0001-81|<nulo>|<nulo>"};
    // A party that is not in the register is dropped without a message, and the remaining party
    // keeps its own percentage; nothing is redistributed.
    QTest::newRow("concedente fora do cadastro: só o favorecido") << Linhas{convenio({.concedente = 9999})} << QStringList{favorecido};
    // A null percentage becomes zero and the line stays, unlike modality 2, where both fields are
    // null. The percentages now add up to 50, but this file does not check the sum.
    QTest::newRow("sem participação do concedente: zero") << Linhas{convenio({.participacaoConcedente = nulo()})} << QStringList{"00000000015/2017|00000000000/2017|12.345.678/0001-95|0.00|0.00", favorecido};
    // 1000.00 times 33.33% gives 333.30. The grantor keeps 50%, so the two lines do not add up to
    // the whole, and no message is expected.
    QTest::newRow("valor 33,33% de 1000,00") << Linhas{convenio({.favorecido = "33.33"})} << QStringList{concedente, "00000000015/2017|00000000000/2017|33.444.555/0001-81|33.33|333.30"};
    // The additive supplies the second number, but the base is still the agreement's 1000.00: half
    // of it is 500.00, whereas adding the additive's 500 would give 750.00.
    QTest::newRow("só aditado no mês: com o aditivo vigente") << Linhas{convenioDe2016(), aditivo({})} << QStringList{"00000000007/2016|00000000002/2017|12.345.678/0001-95|50.00|500.00", "00000000007/2016|00000000002/2017|33.444.555/0001-81|50.00|500.00"};
    // Two additives do not double the lines as they do in CONVENIO.XML. The number shown is that
    // of the later one, 03/2017, dated 25/01/2017.
    QTest::newRow("dois aditivos no mês: uma linha por parte") << Linhas{convenioDe2016(), aditivo({}), aditivo({.termo = "03/2017", .data = "2017-01-25"})} << QStringList{"00000000007/2016|00000000003/2017|12.345.678/0001-95|50.00|500.00", "00000000007/2016|00000000003/2017|33.444.555/0001-81|50.00|500.00"};
    // The additive's date still brings the agreement into the month, but without a closing date
    // its number is not used: the lines carry the zeroed number with the agreement's year, 2016.
    QTest::newRow("aditivo sem encerramento: nunca em vigor, o original") << Linhas{convenioDe2016(), aditivo({.termo = "01", .fim = nulo()})} << QStringList{"00000000007/2016|00000000000/2016|12.345.678/0001-95|50.00|500.00", "00000000007/2016|00000000000/2016|33.444.555/0001-81|50.00|500.00"};
    QTest::newRow("de 2016 sem aditivo no mês: fora") << Linhas{convenioDe2016()} << QStringList{};
    // clang-format on
}

void TstConvenios::participantes()
{
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    registrarGeradoresLicitacao(e.dados(), registro);
    QVERIFY2(prepararConvenios(e, linhas), qPrintable(e.erro()));
    // Every row of this test expects an empty log, so the outcome of the write depends just on
    // whether there are records.
    const ResultadoGerador r = e.rodar(QStringLiteral("PARTICIPANTE_CONVENIO.XML"), PARTICIPANTE_CONVENIO);
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    QCOMPARE(TextosGerador::textoLog(r.log), QStringList());
    QCOMPARE(r.gravado, !registros.isEmpty());
}

void TstConvenios::certidoes_data()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("registros");

    // O fornecedor 300 tem na demonstração a certidão 0123/2017.
    const QString favorecido = QStringLiteral(
        "00000000015/2017|00000000000/2017|33.444.555/0001-81|0123/2017|01|05/01/2017|04/07/2017");
    // clang-format off
    QTest::newRow("só o favorecido tem certidão") << Linhas{convenio({})} << QStringList{favorecido};
    // B-2 is inserted before A-1 but expected after it, so the certificates of a party come in
    // order of number and not of insertion. The grantor's come before the favoured party's.
    QTest::newRow("duas do concedente, uma do favorecido") << Linhas{convenio({}), certidao(1, "B-2"), certidao(1, "A-1")} << QStringList{"00000000015/2017|00000000000/2017|12.345.678/0001-95|A-1|02|02/01/2017|30/06/2017", "00000000015/2017|00000000000/2017|12.345.678/0001-95|B-2|02|02/01/2017|30/06/2017", favorecido};
    // Supplier 300 still has its certificate, but in the monthly load an additive does not bring
    // the agreement into this file, although it does so in the participants file.
    QTest::newRow("só aditado no mês: sem certidões") << Linhas{convenioDe2016(), aditivo({})} << QStringList{};
    // clang-format on
}

void TstConvenios::certidoes()
{
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, registros);
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    registrarGeradoresLicitacao(e.dados(), registro);
    QVERIFY2(prepararConvenios(e, linhas), qPrintable(e.erro()));
    const ResultadoGerador r =
        e.rodar(QStringLiteral("PARTICIPANTE_CONVENIO_CERTIDAO.XML"), PARTICIPANTE_CONVENIO_CERTIDAO);
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    QCOMPARE(TextosGerador::textoLog(r.log), QStringList());
    QCOMPARE(r.gravado, !registros.isEmpty());
}

void TstConvenios::prestacoes_data()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<bool>("semTela");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");

    // The protocol keeps the digits of PROT-123 and receives the year 2016, that of the agreement,
    // although payment and accounting are from 2017. The official letter has no data in the test
    // rows, hence the blank number and the 00/00/0000 date.
    const QString linha = QStringLiteral(
        "00000000007/2016|00000000000/2016|3|20/01/2017|1|00000000123/2016||00/00/0000|1500.00|S|||0.00");
    // O log da tela guarda o onde corrigir sem os brancos do fim; o log codificado, como é.
    const QString origemVazia =
        QStringLiteral("ERRO|1|Origem do Recurso do da Prestação do Convênio não pode ser vazia (Convênio "
                       "n.º 7/2016)|Módulo Contas > Prestação de Contas > AUX/SUBVENÇÃO/CONTRIBUIÇÕES - "
                       "CONCEDIDOS > Prestação de Contas ");
    // clang-format off
    QTest::newRow("documento PROT-123 de convênio de 2016") << (Linhas{convenioDe2016()} + prestacao("1", "PROT-123")) << false << QStringList{linha} << QStringList{};
    // A null origin is replaced by 3 without a message; the next row shows that an empty text is
    // not treated the same way, since it stays blank and logs an error.
    QTest::newRow("sem origem: 3") << (Linhas{convenioDe2016()} + prestacao(nulo(), "PROT-123")) << false << QStringList{QString(linha).replace("|20/01/2017|1|", "|20/01/2017|3|")} << QStringList{};
    QTest::newRow("origem vazia: erro, gravada") << (Linhas{convenioDe2016()} + prestacao("", "PROT-123")) << false << QStringList{QString(linha).replace("|20/01/2017|1|", "|20/01/2017||")} << QStringList{origemVazia.trimmed()};
    QTest::newRow("origem vazia sem tela") << (Linhas{convenioDe2016()} + prestacao("", "PROT-123")) << true << QStringList{QString(linha).replace("|20/01/2017|1|", "|20/01/2017||")} << QStringList{origemVazia};
    // Twelve digits, the slash and the year 2016 make 17 characters, so the cut to 16 takes the
    // last digit of the year and leaves 123456789012/201.
    QTest::newRow("protocolo longo: cortado em 16") << (Linhas{convenioDe2016()} + prestacao("1", "PROT-123456789012")) << false << QStringList{QString(linha).replace("00000000123/2016", "123456789012/201")} << QStringList{};
    // The payment is still from 20/01/2017. Moving just the accounting date to February removes
    // the record, so that date is the one that selects it.
    QTest::newRow("prestação de fevereiro: fora") << (Linhas{convenioDe2016()} + prestacao("1", "PROT-123", "2017-02-01")) << false << QStringList{} << QStringList{};
    // clang-format on
}

void TstConvenios::prestacoes()
{
    QFETCH(Linhas, linhas);
    QFETCH(bool, semTela);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    ExecutorGerador e(semTela ? PoliticaGeracao::semTela() : PoliticaGeracao::formulario());
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    registrarGeradoresLicitacao(e.dados(), registro);
    QVERIFY2(prepararConvenios(e, linhas), qPrintable(e.erro()));
    const ResultadoGerador r =
        e.rodar(QStringLiteral("PRESTACAO_CONTAS_CONVENIO.XML"), PRESTACAO_CONTAS_CONVENIO);
    QCOMPARE(TextosGerador::linhas(r.registros), registros);
    QCOMPARE(TextosGerador::textoLog(r.log), log);
    QCOMPARE(r.gravado, !registros.isEmpty() && (log.isEmpty() || semTela));
    // Without a screen the message is also looked up in the executor's log table, in its last row.
    // The test on the expected log keeps the index valid, because that comparison has already
    // passed and there is at least one message.
    if (semTela && !log.isEmpty()) {
        const TabelaMemoria &t = e.tabelaLog();
        // The code is formed by the file's name without its extension and a five-digit number, and
        // the description is a short title, different from the full text compared above.
        QCOMPARE(t.texto(t.quantidade() - 1, QStringLiteral("erro")),
                 QStringLiteral("PRESTACAO_CONTAS_CONVENIO.00001"));
        QCOMPARE(t.texto(t.quantidade() - 1, QStringLiteral("descricao")),
                 QStringLiteral("Origem do Recurso"));
    }
}

void TstConvenios::publicacaoERescisao_data()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QStringList>("publicacoes");
    QTest::addColumn<QStringList>("rescisoes");

    // clang-format off
    QTest::newRow("publicado no mês") << Linhas{convenio({})} << QStringList{"00000000015/2017|00000000000/2017|13/01/2017|1|NÃO CONSTA"} << QStringList{};
    // Publication and rescission select independently, so an agreement published in 2016 can
    // appear in the rescissions alone. The reason of 130 characters is cut to the 120 of
    // RCONV_MOTIVO, and the last date is the literal of the insert.
    QTest::newRow("publicado em 2016, rescindido no mês") << Linhas{convenio({.numero = "7/2016", .ano = 2016, .data = "2016-05-01", .publicacao = "2016-05-02", .rescisao = "2017-01-20", .motivo = QString(130, 'm')})} << QStringList{} << QStringList{"00000000007/2016|00000000000/2016|20/01/2017|" + QString(120, 'm') + "|23/01/2017"};
    // The agreement was signed in January, yet it appears in neither file: its publication is from
    // 2016 and its rescission from February. The signature date has no say here.
    QTest::newRow("rescindido em fevereiro: fora") << Linhas{convenio({.publicacao = "2016-05-02", .rescisao = "2017-02-20"})} << QStringList{} << QStringList{};
    // The publication on 30/01/2017 is later than the additive of 20/01/2017, and the line carries
    // the additive's number instead of the zeroed one.
    QTest::newRow("publicado no mês, com aditivo vigente") << Linhas{convenio({.publicacao = "2017-01-30"}), aditivo({})} << QStringList{"00000000015/2017|00000000002/2017|30/01/2017|1|NÃO CONSTA"} << QStringList{};
    // clang-format on
}

void TstConvenios::publicacaoERescisao()
{
    QFETCH(Linhas, linhas);
    QFETCH(QStringList, publicacoes);
    QFETCH(QStringList, rescisoes);
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    registrarGeradoresLicitacao(e.dados(), registro);
    QVERIFY2(prepararConvenios(e, linhas), qPrintable(e.erro()));
    // Both generators run on the same executor and stored rows, and each result is checked on its
    // own. The logs are joined at the end because neither file is expected to log anything.
    const ResultadoGerador p = e.rodar(QStringLiteral("PUBLICACAO_CONVENIO.XML"), PUBLICACAO_CONVENIO);
    QCOMPARE(TextosGerador::linhas(p.registros), publicacoes);
    QCOMPARE(p.gravado, !publicacoes.isEmpty());
    const ResultadoGerador r = e.rodar(QStringLiteral("RESCISAO_CONVENIO.XML"), RESCISAO_CONVENIO);
    QCOMPARE(TextosGerador::linhas(r.registros), rescisoes);
    QCOMPARE(r.gravado, !rescisoes.isEmpty());
    QCOMPARE(TextosGerador::textoLog(p.log + r.log), QStringList());
}

void TstConvenios::planilhaNaoGrava()
{
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    registrarGeradoresLicitacao(e.dados(), registro);
    QVERIFY2(prepararConvenios(e, {convenio({})}), qPrintable(e.erro()));
    // The option is on and an agreement of the month is stored, so the absence of a file is not
    // due to a lack of data.
    alterarOpcoes(e.contexto(), [&](OpcoesCarga &o) { o.CkReg = true; });
    const ResultadoGerador r = e.rodar(QStringLiteral("CONVENIO_PLANILHA_ITEM.XML"), CONVENIO_PLANILHA_ITEM);
    QVERIFY(!r.gravado);
    QVERIFY(r.log.isEmpty());
}

void TstConvenios::consorcios_data()
{
    QTest::addColumn<Linhas>("linhas");
    QTest::addColumn<QString>("entidade");
    QTest::addColumn<QStringList>("inicios");
    QTest::addColumn<QStringList>("fins");

    // clang-format off
    QTest::newRow("entrou e saiu no mês: nos dois") << Linhas{consorcio(1, "510340", "2017-01-10", "2017-01-30")} << "1" << QStringList{"510340|10/01/2017"} << QStringList{"510340|10/01/2017|30/01/2017"};
    // An exit on the last day of the month still counts. The second municipality entered in 2016
    // and has no end date, so it must appear in neither file.
    QTest::newRow("saiu no mês, de 2015") << Linhas{consorcio(1, "510250", "2015-03-01", "2017-01-31"), consorcio(1, "510100", "2016-01-01", nulo())} << "1" << QStringList{} << QStringList{"510250|01/03/2015|31/01/2017"};
    QTest::newRow("de outra entidade: fora") << Linhas{consorcio(2, "510340", "2017-01-10", nulo())} << "1" << QStringList{} << QStringList{};
    // Entity 0 lifts the filter by entity. The expected order, 510341 before 510340, follows
    // neither the insertion nor the ascending municipality code, so do not sort this list when
    // editing it.
    QTest::newRow("entidade 0: todas") << Linhas{consorcio(2, "510340", "2017-01-10", nulo()), consorcio(1, "510341", "2017-01-11", nulo())} << "0" << QStringList{"510341|11/01/2017", "510340|10/01/2017"} << QStringList{};
    // The month matches and the year does not, which guards against a comparison by month number
    // alone.
    QTest::newRow("entrada de janeiro de 2016: fora") << Linhas{consorcio(1, "510340", "2016-01-10", nulo())} << "1" << QStringList{} << QStringList{};
    // clang-format on
}

void TstConvenios::consorcios()
{
    QFETCH(Linhas, linhas);
    QFETCH(QString, entidade);
    QFETCH(QStringList, inicios);
    QFETCH(QStringList, fins);
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    registrarGeradoresLicitacao(e.dados(), registro);
    QVERIFY2(prepararConvenios(e, linhas), qPrintable(e.erro()));
    // The entity is set after the rows are stored and before both runs. It travels as text in the
    // data table and is converted here, so "0" becomes the value that selects every entity.
    definirEntidade(e.contexto(), entidade.toInt());
    // The exits run before the entries, although the columns are declared in the opposite order. A
    // municipality that entered and left in January is still expected in both results.
    const ResultadoGerador f =
        e.rodar(QStringLiteral("CONSORCIO_MUNICIPIOS_FIM.XML"), CONSORCIO_MUNICIPIOS_FIM);
    const ResultadoGerador i =
        e.rodar(QStringLiteral("CONSORCIO_MUNICIPIOS_INICIO.XML"), CONSORCIO_MUNICIPIOS_INICIO);
    QCOMPARE(TextosGerador::linhas(i.registros), inicios);
    QCOMPARE(TextosGerador::linhas(f.registros), fins);
    QCOMPARE(i.gravado, !inicios.isEmpty());
    QCOMPARE(f.gravado, !fins.isEmpty());
    QCOMPARE(TextosGerador::textoLog(i.log + f.log), QStringList());
}

// A carga inicial: o convênio de 2016 ainda vigente e o aditivo de 2016 que termina em 2017; as
// certidões dos convênios anteriores vigentes; o consórcio encerrado no exercício. Sem tela, a seleção
// do mês.
void TstConvenios::cargaInicial()
{
    // The same rows are tried under both policies. A new executor in each pass prevents the data
    // and options of the first from reaching the second.
    for (const bool semTela : {false, true}) {
        ExecutorGerador e(semTela ? PoliticaGeracao::semTela() : PoliticaGeracao::formulario());
        QVERIFY2(e.pronto(), qPrintable(e.erro()));
        RegistroGeradores registro;
        registrarGeradoresLicitacao(e.dados(), registro);
        QVERIFY2(
            prepararConvenios(e, {convenioDe2016(),
                                  aditivo({.termo = "01/2016", .data = "2016-06-01", .fim = "2017-12-31"}),
                                  consorcio(1, "510250", "2015-03-01", "2017-05-31")}),
            qPrintable(e.erro()));
        // The load type is changed after the rows are stored and before the three runs, which all
        // share it.
        definirCarga(e.contexto(), {.tipo = CargaInicial});
        const ResultadoGerador c = e.rodar(QStringLiteral("CONVENIO.XML"), CONVENIO);
        const ResultadoGerador p =
            e.rodar(QStringLiteral("PARTICIPANTE_CONVENIO_CERTIDAO.XML"), PARTICIPANTE_CONVENIO_CERTIDAO);
        const ResultadoGerador i =
            e.rodar(QStringLiteral("CONSORCIO_MUNICIPIOS_INICIO.XML"), CONSORCIO_MUNICIPIOS_INICIO);
        // Without a screen the month's selection applies even to an initial load. The agreement,
        // the additive and the consortium entry all date from before January 2017, so the three
        // results are empty and the comparisons below do not apply.
        if (semTela) {
            QCOMPARE(c.registros.quantidade(), 0);
            QCOMPARE(p.registros.quantidade(), 0);
            QCOMPARE(i.registros.quantidade(), 0);
            continue;
        }
        // Projection limits the comparison to the fields that identify the rows. The additive
        // closes on 31/12/2017, the same day as the agreement, so its nature is 2, the case of a
        // change in value alone.
        QCOMPARE(TextosGerador::projetar(
                     c.registros, {"CONV_Numero", "CONV_NumAditivo", "CONV_Natureza", "CONV_DataAssinatura"}),
                 (QStringList{"00000000007/2016|00000000000/2016|1|01/05/2016",
                              "00000000007/2016|00000000001/2016|2|01/06/2016"}));
        // In the initial load the certificate line carries the number of the additive in force,
        // 1/2016. Supplier 300 has one certificate and the grantor has none, so a single line is
        // expected.
        QCOMPARE(TextosGerador::projetar(p.registros, {"CONV_Numero", "CONV_NumAditivo", "PCONVC_Numero"}),
                 QStringList{"00000000007/2016|00000000001/2016|0123/2017"});
        // The entry from 2015 is listed although the consortium ends on 31/05/2017, a date inside
        // the year of the load.
        QCOMPARE(TextosGerador::linhas(i.registros), QStringList{"510250|01/03/2015"});
    }
}

} // namespace

// The guiless variant creates an application without a graphical interface, which is enough for
// these tests. The moc file is included below because the class with Q_OBJECT is defined in this
// source file and not in a header.
QTEST_GUILESS_MAIN(TstConvenios)
#include "tst_convenios.moc"
