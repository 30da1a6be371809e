// As marcas com que os arquivos da previdência formatam cada valor (pela tela e sem tela) e os layouts
// desses arquivos (nome:tipo:largura, na ordem do arquivo), cada coluna de texto cortando o valor mais longo.
#include "CodigosPrevidencia.h"
#include "ExecutorGerador.h"
#include "PatrimonioPrevidenciaControle.h"
#include "RegistroGeradores.h"
#include "TextosGerador.h"

#include <QTest>

namespace
{

using CodigosPrevidencia::Marca;

// Pins two things the pension files rest on: how a mark turns a value into text, and the exact
// columns of each layout. The marks are formatted through the engines of two executors, one with
// the default policy and one without a screen, and compared with separate expectations. The
// layouts need no executor: they are read from a data module after the generators have been
// registered on it, then compared as text and tested for columns that fail to cut long values.
class TstCodigosPrevidencia : public QObject
{
    Q_OBJECT

  private slots:
    void marcas_data();
    void marcas();
    void layouts_data();
    void layouts();
};

void TstCodigosPrevidencia::marcas_data()
{
    // The mark travels as an int and is converted back to Marca in marcas().
    QTest::addColumn<int>("marca");
    QTest::addColumn<QString>("valor");
    // The meaning depends on the mark: for S it is the number of characters kept, for VNA the
    // number of decimals. The rows of I, V and D pass 0.
    QTest::addColumn<int>("n");
    // Both ways have their own expected column, though the two agree in every row of this table; a
    // difference between them would be written here.
    QTest::addColumn<QString>("tela");
    QTest::addColumn<QString>("semTela");

    // clang-format off
    QTest::newRow("S corta")                << int(Marca::S)   << "123456789012" << 10 << "1234567890"   << "1234567890";
    // S is the one mark that leaves an empty value empty; I, V, D and VNA replace it with a zero
    // of their own format.
    QTest::newRow("S vazio")                << int(Marca::S)   << ""             << 4  << ""             << "";
    QTest::newRow("I como está")            << int(Marca::I)   << "30"           << 0  << "30"           << "30";
    QTest::newRow("I vazio é 0")            << int(Marca::I)   << ""             << 0  << "0"            << "0";
    QTest::newRow("V dois decimais")        << int(Marca::V)   << "1234.5"       << 0  << "1234.50"      << "1234.50";
    QTest::newRow("V vazio")                << int(Marca::V)   << ""             << 0  << "0.00"         << "0.00";
    QTest::newRow("D data")                 << int(Marca::D)   << "05/01/2017"   << 0  << "05/01/2017"   << "05/01/2017";
    // An empty date is written as zeros with the slashes, so the field keeps its ten characters.
    QTest::newRow("D vazia")                << int(Marca::D)   << ""             << 0  << "00/00/0000"   << "00/00/0000";
    // The eleventh decimal is 9: rounding would give 1.2345678902, while the cut gives
    // 1.2345678901.
    QTest::newRow("VNA cortado, não arredondado") << int(Marca::VNA) << "1.23456789019" << 10 << "1.2345678901" << "1.2345678901";
    QTest::newRow("VNA sem zeros à direita") << int(Marca::VNA) << "2.5"         << 10 << "2.5"          << "2.5";
    // An empty value gets two decimals here, although VNA adds no zeros to a value such as 2.5.
    QTest::newRow("VNA vazio")              << int(Marca::VNA) << ""             << 10 << "0.00"         << "0.00";
    // clang-format on
}

void TstCodigosPrevidencia::marcas()
{
    QFETCH(int, marca);
    QFETCH(QString, valor);
    QFETCH(int, n);
    // The policy belongs to the executor, so comparing the two ways takes two of them. Their
    // errors are joined in the check because either one may be the cause.
    ExecutorGerador tela;
    ExecutorGerador lote(PoliticaGeracao::semTela());
    QVERIFY2(tela.pronto() && lote.pronto(), qPrintable(tela.erro() + lote.erro()));
    // QTEST leaves the test on a mismatch, so the version without a screen is compared only if
    // this one agrees.
    QTEST(CodigosPrevidencia::formatar(tela.motor(), Marca(marca), valor, n), "tela");
    QTEST(CodigosPrevidencia::formatar(lote.motor(), Marca(marca), valor, n), "semTela");
}

void TstCodigosPrevidencia::layouts_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QStringList>("campos");

    // clang-format off
    QTest::newRow("RPPS_INVESTIMENTO") << "RPPS_INVESTIMENTO" << QStringList{"TINV_Codigo:I:0", "INVS_NumInvestimento:S:10", "INVS_CNPJFundoInstituicao:S:20", "INVS_CNPJInstituicaoFinan:S:20", "INVS_PossuiTaxaIngresso:I:0", "INVS_TaxaIngresso:S:17", "INVS_PossuiTaxaSaida:I:0", "INVS_TaxaSaida:S:17", "INVS_PossuiTaxaPerformance:I:0", "INVS_TaxaPerformance:S:17", "INVS_TipoTaxaAdministracao:I:0", "INVS_TaxaAdministracao:S:17", "INVS_AtivoExterior:S:1", "INVS_InvestidoresQualificados:S:1", "INVS_PossuiPrazoCarencia:S:1", "INVS_PrazoCarencia:I:0", "INVS_ObservacaoCarencia:S:100", "INVS_PossuiPrazoCotizacao:S:1", "INVS_PrazoCotizacao:I:0", "INVS_ObservacaoCotizacao:S:100"};
    QTest::newRow("RPPS_INVESTIMENTO_DOCUMENTO") << "RPPS_INVESTIMENTO_DOCUMENTO" << QStringList{"INVS_NumInvestimento:S:10", "TINV_Codigo:I:0", "TDD_Codigo:I:0", "INVDOC_Data:S:10", "INVDOC_NomeArqPDF:S:23"};
    QTest::newRow("RPPS_INVESTIMENTO_MOVIMENTACAO") << "RPPS_INVESTIMENTO_MOVIMENTACAO" << QStringList{"INVS_NumInvestimento:S:10", "TINV_Codigo:I:0", "INVAR_TipoOperacao:I:0", "INVAR_Data:S:10", "INVAR_NumAPR:S:10", "INVAR_QtdeQuota:S:25", "INVAR_ValorQuota:S:25", "INVAR_ValorTotal:S:17", "INVAR_ValorPatrimLiqdoFundo:S:17"};
    // The layout is called RPPS_INVESTIMENTOS_RENTABTOTAL, while the generator and the file of the
    // load test are RPPS_INVESTIMENTO_RENTABTOTAL. The two names are not interchangeable.
    QTest::newRow("RPPS_INVESTIMENTOS_RENTABTOTAL") << "RPPS_INVESTIMENTOS_RENTABTOTAL" << QStringList{"INVRENTT_EXERCICIO:S:4", "INVRENTT_PERCMETAPOLEXERCANT:S:6", "INVRENTT_PERCMETAPOLEXERCCORR:S:6", "INVRENTT_PERCRENTABILIDADEREAL:S:6"};
    QTest::newRow("RPPS_TITULOS_PUBLICOS") << "RPPS_TITULOS_PUBLICOS" << QStringList{"TPUBS_NumAPRCompraTitulo:S:10", "TTPUB_Codigo:I:0", "TPUBS_CNPJIntermediaria:S:20", "TPUBS_FormaRealizacaoOperacao:I:0", "TPUBS_DataEmissao:S:10", "TPUBS_DataNegociacao:S:10", "TPUBS_DataVencimento:S:10", "TPUBS_PUReferenciaMercado:S:25", "TPUBS_PUCompra:S:25", "TPUBS_PUAtual:S:25", "TPUBS_QuantidadeCompra:I:0", "TPUBS_TaxaJuros:S:6", "TPUBS_TaxaJurosOperacao:S:6"};
    QTest::newRow("RPPS_TITULOS_PUBL_CUSTODIANTE") << "RPPS_TITULOS_PUBL_CUSTODIANTE" << QStringList{"TPUBS_NumAPRCompraTitulo:S:10", "TTPUB_Codigo:I:0", "TPUBSCUST_CNPJ:S:20", "TPUBSCUST_DataInicio:S:10", "TPUBSCUST_NomeArqPDF:S:26"};
    QTest::newRow("RPPS_TITULOS_PUBL_DOCUMENTO") << "RPPS_TITULOS_PUBL_DOCUMENTO" << QStringList{"TPUBS_NumAPRCompraTitulo:S:10", "TTPUB_Codigo:I:0", "TDD_Codigo:I:0", "TPUBSDOC_Data:S:10", "TPUBSDOC_NomeArqPDF:S:25"};
    // Widths belong to the layout, not to the kind of value: unit prices take 17 here and 25 in
    // RPPS_TITULOS_PUBLICOS, and the interest rate of the operation takes 7 here and 6 there.
    QTest::newRow("RPPS_TITULOS_PUBL_MOVIMENTACAO") << "RPPS_TITULOS_PUBL_MOVIMENTACAO" << QStringList{"TPUBS_NumeroTitulo:S:10", "TTPUB_Codigo:I:0", "TPARES_TipoOperacao:I:0", "TPARES_DataOperacao:S:10", "TPARES_NumAPR:S:10", "TPARES_NumNotaNegociacaoTitulo:S:20", "TPARES_FormaRealizacaoOperacao:I:0", "TPARES_Quantidade:I:0", "TPARES_PUOperacao:S:17", "TPARES_ValorTotalOperacao:S:17", "TPARES_PUReferenciaMercado:S:17", "TPARES_TaxaJurosOperacao:S:7"};
    // The space before the colon is part of the column name being compared, so the text has to
    // match it exactly.
    QTest::newRow("RPPS_POLITICA_ANUAL_INVEST") << "RPPS_POLITICA_ANUAL_INVEST" << QStringList{"PAINV_ExercicioReferencia:S:4", "PAINV_TipoDocumento:I:0", "PAINV_DataDocumento:S:10", "PAINV_NomeArqPDF :S:22"};
    QTest::newRow("RPPS_REL_AVALIACAO_INVEST") << "RPPS_REL_AVALIACAO_INVEST" << QStringList{"RAINV_ExercicioReferencia:S:4", "RAINV_TipoPeriodo:I:0", "RAINV_PeriodoReferencia:S:2", "RAINV_NomeArqPDF:S:22"};
    QTest::newRow("RPPS_RESPONSAVEL_INVESTIMENTO") << "RPPS_RESPONSAVEL_INVESTIMENTO" << QStringList{"RESP_IdentificResponsavel:S:20", "RESPINV_PossuiCertificacao:S:1", "RESPINV_CNPJEntidadeCertifica:S:20", "RESPINV_DataValidadeCertifica:S:10", "RESPINV_NomeArqPDF:S:24"};
    QTest::newRow("RPPS_RESERVAS_CONSTITUIDAS") << "RPPS_RESERVAS_CONSTITUIDAS" << QStringList{"RESC_Exercicio:S:4", "RESC_NumAta:S:16", "RESC_Valor:S:17", "RESC_NomeArqPDF:S:21"};
    QTest::newRow("RPPS_DESPESAS_ADMINISTRATIVAS") << "RPPS_DESPESAS_ADMINISTRATIVAS" << QStringList{"BCDA_CODIGO:I:0", "DA_EXERCICIO:S:4", "DA_VALOR:S:17"};
    QTest::newRow("RPPS_CONTRIB_PREVID_DEVIDO") << "RPPS_CONTRIB_PREVID_DEVIDO" << QStringList{"TCONTRIB_CODIGO:I:0", "UG_CODIGO:S:7", "CPD_MESCOMPETENCIA:S:2", "CPD_VALOR:S:17"};
    // Shares its first three columns with the due layout, then adds the month of payment and
    // splits the amount into fine, interest and principal.
    QTest::newRow("RPPS_CONTRIB_PREVID_PAGO") << "RPPS_CONTRIB_PREVID_PAGO" << QStringList{"TCONTRIB_CODIGO:I:0", "UG_CODIGO:S:7", "CPD_MESCOMPETENCIA:S:2", "CPP_MESPAGAMENTO:S:2", "CPP_VALORMULTA:S:17", "CPP_VALORJUROS:S:17", "CPP_VALORPRINCIPAL:S:17"};
    QTest::newRow("RPPS_RESULTADO_ATUARIAL") << "RPPS_RESULTADO_ATUARIAL" << QStringList{"RATUA_Exercicio:S:4", "RATUA_ValorExercicio:S:17", "RATUA_ValorExercicioAnt_01:S:17", "RATUA_ValorExercicioAnt_02:S:17", "RATUA_NomeArqPDFAvaliacao:S:22", "RATUA_NomeArqPDFNotaTecnica:S:22"};
    QTest::newRow("RPPS_PLANO_AMORTIZACAO") << "RPPS_PLANO_AMORTIZACAO" << QStringList{"LEI_Numero:S:10", "PLA_FormaAmortizacao:I:0", "PLA_NomeArqPDF:S:20"};
    // This layout describes the file that accompanies RPPS_PLANO_AMORTIZACAO; LEI_Numero has the
    // same width in both.
    QTest::newRow("RPPS_PLANO_AMORTIZACAO_DETALHE") << "RPPS_PLANO_AMORTIZACAO_DETALHE" << QStringList{"LEI_Numero:S:10", "PLAD_Exercicio:S:4", "PLAD_AportePeriodico:S:17", "PLAD_PercAliquotaSuplementar:S:6"};
    // This layout and the next three are asked for in mixed case, unlike their generators and
    // files, whose names are in capitals.
    QTest::newRow("Previdencia_Beneficio") << "Previdencia_Beneficio" << QStringList{"PB_TipoBeneficio:S:2", "LEI_Numero:S:10"};
    QTest::newRow("Previdencia_Contribuicao") << "Previdencia_Contribuicao" << QStringList{"LEI_Numero:S:10", "PC_TipoContribuicao:I:0", "PC_Aliquota:S:6"};
    QTest::newRow("Previdencia_Folha_Segurado") << "Previdencia_Folha_Segurado" << QStringList{"UG_Codigo:S:7", "PFS_TipoEntidade:I:0", "PFS_TipoFolha:I:0", "PFS_MesReferencia:S:2", "PFS_Valor:S:17"};
    QTest::newRow("Previdencia_Origem_Recurso") << "Previdencia_Origem_Recurso" << QStringList{"UG_Codigo:S:7", "POR_TipoEntidade:I:0", "POR_TipoRecurso:I:0", "POR_Data:S:10", "POR_MesReferencia:S:2", "POR_ValorRecurso:S:17"};
    // clang-format on
}

void TstCodigosPrevidencia::layouts()
{
    QFETCH(QString, layout);
    // The data module is built directly, so the layouts can be checked without an executor.
    TDMAplic2017 dados;
    RegistroGeradores registro;
    // Must run before a layout is asked for: the test fills nothing else into the module.
    registrarGeradoresPatrimonioPrevidenciaControle(dados, registro);
    QTEST(TextosGerador::descreverLayout(dados.layout(layout)), "campos");
    // Comparing with an empty list makes a text column that does not cut its longest value show up
    // by name in the failure.
    QCOMPARE(colunasSemCorte(dados, layout), QStringList());
}

} // namespace

QTEST_GUILESS_MAIN(TstCodigosPrevidencia)
#include "tst_codigosprevidencia.moc"
