// Conta corrente das linhas do diário: a tabela das tags (cada tag com seus componentes), as regras dos
// componentes (conta bancária, dotação com subelemento, empenho, contrato, convênio, bem móvel, obra,
// alteração orçamentária) e as ocorrências (tag inválida, tag sem regra, fornecedor sem tipo, receita
// vazia, obra). As consultas ao banco são respondidas por uma tabela do próprio caso.
#include "ContaCorrenteDiario.h"
#include "ContextoGeracao.h"
#include "ExecutorGerador.h"
#include "TabelaMemoria.h"

#include <QTest>

namespace {

// A linha de base: uma despesa do órgão 02, unidade 01, com fornecedor, banco e contrato vazios.
LinhaDiario linhaBase()
{
    // Each case starts from this row and changes only a few columns, so editing a value here moves
    // the expected text of many cases. CONT_NUMERO, CONT_NUMADITIVO, CONT_TIPO, CONV_NUMADITIVO,
    // CONVENIO_ADIT_ANO, ORGAORECEBEDOR and ORGAOCONCESSOR are not set, and the cases of tags 6,
    // 7, 16 and 17 that lack them depend on that.
    LinhaDiario l;
    l.SEQUENCIA = "77";
    l.BALCO = "111110100";
    // The code ends in a dot because the destination is appended to it: 100 padded to six digits
    // gives the 000100 that closes DOT. The 16 after 30 is the subelement that the cases of tags
    // 11 and 31 vary.
    l.DOT_CODIGORESUMIDO = "02.001.04.122.0001.01001.3.3.90.30.16.1.1.00.";
    l.DESTREC_CODIGO = "100";
    l.NDESP_CODIGO = "31";
    l.CTEC_CODIGO = "3";
    l.NDESP_CODIGO2 = "3";
    l.MDAP_CODIGO = "90";
    l.ELDE_CODIGO = "30";
    // Tag 9 splits this code as 1.1.1.2.50.01.00, while tags 13, 14 and 38 send it through
    // receitaTribunal.
    l.ESPRC_CODIGO = "1112500100";
    l.FN_CODIGO = "04";
    l.SFN_CODIGO = "122";
    l.PRG_CODIGO = "0001";
    l.PRAT_NUMERO = "1001";
    l.PPA_EXERCICIO = "2017";
    l.EXERC_COMPET = "2015";
    l.DRIDS_CODIGO = "1";
    l.DRGRP_CODIGO = "1";
    l.DRESP_CODIGO = "00";
    l.FORN_TIPO = "1";
    l.CG_IDENTIFICACAO = "11222333000181";
    l.FORN_IDENT = "11222333000181";
    l.BCO_CODIGO = "001";
    l.AGN_CODIGO = "123";
    l.CCBCO_NUMERO = "12345-6";
    l.CCBCO_TIPO = "1";
    l.NDOC = "15";
    l.ANO_DOC = "2017";
    l.ORG_CODIGO = "02";
    l.UNOR_CODIGO = "01";
    l.IMOV_MATRICULA = "2000123";
    l.MOV_NUMRP = "2000123";
    l.ANO_CONTRATO = "2016";
    l.CONV_NUMERO = "15";
    l.ANO_CONV = "2016";
    l.PGTODOC_NUMDOCUMENTO = "123";
    l.PGTODOC_TIPODOCUMENTO = "01";
    l.PGTO_NUMERO = "55";
    l.EMPOP_CODIGO = "10";
    l.EMPOP_ANO = "2016";
    l.COD_TCE = "1111111";
    l.DESALD = "900";
    l.CODDIVIDA_FUNDADA = "DF01";
    l.PKEMP = "5";
    return l;
}

// "CAMPO=valor;CAMPO=valor" sobre a linha de base.
LinhaDiario linha(const QString &tag, const QString &alteracoes)
{
    LinhaDiario l = linhaBase();
    l.TAG = tag;
    // Each pair splits at its first equals sign, so the value may hold another one, and a pair
    // such as FORN_TIPO= clears the column.
    for (const QString &par : alteracoes.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // A misspelt column gives -1 and ends the program through qFatal; otherwise the case would
        // quietly run on the unchanged base row.
        const int coluna = int(LinhaDiario::colunas().indexOf(par.section(QLatin1Char('='), 0, 0)));
        if (coluna < 0)
            qFatal("coluna desconhecida: %s", qPrintable(par));
        l[coluna] = par.section(QLatin1Char('='), 1);
    }
    return l;
}

// Respostas das consultas por chave ("catec:<empenho>/<ano>", "desdobro:<pkemp>", "tipo:<desald>",
// "alteracao:<desald>" = "IE,VALOR,DOTAC,CREDITO,TIPOMOV,RECURSO", "geo:<numero>/<ano>",
// "competencia:<sequencia>", "entidade:<identificação>"); a receita devolve "R" + o código.
class ConsultasTabela : public ConsultasContaCorrente
{
  public:
    explicit ConsultasTabela(const QString &respostas)
    {
        // A key with nothing after the equals sign is stored with an empty value, which valor
        // tells apart from an absent key. Tag 23 depends on this: geo:10/2016= is a registered
        // work without a code, and no key means no such work.
        for (const QString &par : respostas.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            m_r.insert(par.section(QLatin1Char('='), 0, 0), par.section(QLatin1Char('='), 1));
    }
    QString classificacaoAnterior(const QString &empenho, const QString &ano) override
    {
        // An absent key gives an empty string here and in desdobramento, unlike the lookups that
        // return an optional.
        return m_r.value("catec:" + empenho + "/" + ano);
    }
    QString desdobramento(const QString &pkemp) override { return m_r.value("desdobro:" + pkemp); }
    std::optional<QString> tipoAlteracao(const QString &desald) override { return valor("tipo:" + desald); }
    std::optional<AlteracaoDiario> alteracao(const QString &desald) override
    {
        const std::optional<QString> v = valor("alteracao:" + desald);
        if (!v)
            return std::nullopt;
        // Six comma-separated values are required, since p[0] to p[5] are read directly. The fixed
        // 12 and 34 with 2017 reappear in the texts of tags 30 and 40 as 00012/2017 and
        // 00034/2017.
        const QStringList p = v->split(QLatin1Char(','));
        return AlteracaoDiario{
            "2017", "12", "2017", "34", p[0], Decimal::deTexto(p[1]), Decimal::deTexto(p[2]),
            p[3],   p[4], p[5]};
    }
    std::optional<QString> geoObra(const QString &numero, const QString &ano) override
    {
        return valor("geo:" + numero + "/" + ano);
    }
    std::optional<QString> competencia(const QString &sequencia) override
    {
        return valor("competencia:" + sequencia);
    }
    std::optional<QString> entidadePorIdentificacao(const QString &id) override
    {
        return valor("entidade:" + id);
    }
    // The R in an expected text shows that the code went through this lookup.
    QString receitaTribunal(const QString &codigo) override { return "R" + codigo; }

  private:
    std::optional<QString> valor(const QString &chave) const
    {
        if (!m_r.contains(chave))
            return std::nullopt;
        return m_r.value(chave);
    }
    QHash<QString, QString> m_r;
};

// Opções por entidade: "B" conta bancária com zeros, "U" unidade com zero à direita, "P" projeto com zero
// à direita, "M" número do bem móvel diferenciado.
void opcoes(ContextoGeracao &c, const QString &o)
{
    const QString S = "S", N = "N";
    // All four options are written each time, so a case does not lean on the defaults of the
    // context and an empty string turns them all off.
    alterarOpcoes(c, [&](OpcoesCarga &op) {
        op.CkZeroAEsquerdaNaContaBancaria = o.contains('B') ? S : N;
        op.CkZeroADireitaNaUnidade = o.contains('U') ? S : N;
        op.CkZeroADireitaNoProjetoAtividade = o.contains('P') ? S : N;
        op.CkNumeroBemMovelDiferenciado = o.contains('M') ? S : N;
    });
}

QStringList textoOcorrencias(const QList<OcorrenciaContaCorrente> &o)
{
    QStringList r;
    // The third field is 0 when registroZero is set and 1 otherwise. Description and remedy are
    // filled in one arg call, so a marker-like text in the description cannot take the place of
    // the remedy.
    for (const OcorrenciaContaCorrente &x : o)
        r << QStringLiteral("%1|%2|%3|%4|%5")
                 .arg(x.advertencia ? "ADVERTENCIA" : "ERRO")
                 .arg(x.numero)
                 .arg(x.registroZero ? 0 : 1)
                 .arg(x.descricao, x.resolver);
    return r;
}

const QString DOT = "02.001.04.122.0001.01001.3.3.90.30.16.1.1.00.000100";
// DRIDS_CODIGO, DRGRP_CODIGO, DRESP_CODIGO and DESTREC_CODIGO of the base row, the last padded
// from 100 to 000100.
const QString DEST = "1|1|00|000100";
const QString CNPJ = "11.222.333/0001-81";
// The 77 is SEQUENCIA of the base row, and the space at the end is part of the compared text.
const QString FORNECEDOR =
    "ERRO|1|0|Tipo de Fornecedor invalido ou não informado. Lançto Sequencial (Diário): \"77\"|"
    "Módulo Contas > Fornecedores > Tipo de Fornecedor > Informe. (Obs.: Se for Carga Inicial, será "
    "preciso corrigir o fornecedor no contas e no diário informar o cnpj correto na geração dos "
    "lançamentos iniciais) ";
const QString OBRAS = "Módulo Contas > Cad.Auxiliar > Cad de Obras";

class TstContaCorrenteDiario : public QObject
{
    Q_OBJECT

  private slots:
    void tabelaDasTags();
    void contaCorrente_data();
    void contaCorrente();
    void fornecedorSemConsultaNaExecucaoSemTela();
    void leitorLeCadaColunaComoOTextoDaTabela();
};

void TstContaCorrenteDiario::tabelaDasTags()
{
    QList<int> tags;
    for (const ContaCorrenteDiario::RegraTag &r : ContaCorrenteDiario::regrasTags())
        tags << r.tag;
    QList<int> esperadas;
    for (int t = 1; t <= 40; ++t)
        if (t != 28 && t != 34 && t != 35)
            esperadas << t;
    // The lists are compared in order too, so the rules have to run upwards from 1 to 40 without
    // 28, 34 and 35, 37 in total.
    QCOMPARE(tags, esperadas);
    QVERIFY(!ContaCorrenteDiario::regra(0));
    QVERIFY(!ContaCorrenteDiario::regra(41));
    // The tag 36 case without EXERC_COMPET expects this same 2016.
    QCOMPARE(QString(ContaCorrenteDiario::EXERCICIO_COMPETENCIA_PADRAO), QStringLiteral("2016"));
}

void TstContaCorrenteDiario::contaCorrente_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("alteracoes");
    QTest::addColumn<QString>("respostas");
    QTest::addColumn<QString>("opcoesEntidade");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("ocorrencias");

    // clang-format off
    QTest::newRow("sem tag: texto vazio") << "" << "FORN_TIPO=3" << "" << "" << "" << QStringList{};
    QTest::newRow("tag 1 como gravada") << "1" << "" << "" << "" << "001|123|12345-6|1" << QStringList{};
    // Option B fills with zeros on the left: agency 123 to 10 characters and account 12345-6 to
    // 16, hyphen included. Bank and account type stay as they are.
    QTest::newRow("tag 1 com zeros à esquerda") << "1" << "" << "" << "B" << "001|0000000123|00000000012345-6|1" << QStringList{};
    QTest::newRow("tag 2") << "2" << "" << "" << "" << "001|123|12345-6|1|" + DEST << QStringList{};
    QTest::newRow("tag 3") << "3" << "" << "" << "" << CNPJ << QStringList{};
    // An occurrence does not stop the text: the CNPJ is still formatted and returned.
    QTest::newRow("tag 3, fornecedor tipo 3") << "3" << "FORN_TIPO=3" << "" << "" << CNPJ << QStringList{FORNECEDOR};
    // Tag 04 is read as the number 4, and an empty supplier type gives the same occurrence as type
    // 3.
    QTest::newRow("tag 4, fornecedor sem tipo") << "04" << "FORN_TIPO=" << "" << "" << CNPJ + "|" + DEST << QStringList{FORNECEDOR};
    QTest::newRow("tag 5") << "5" << "" << "" << "" << CNPJ + "|2017|01" << QStringList{};
    // Account 35 without a receiving body and account 45 without a granting one both fall back to
    // COD_TCE, 1111111. A filled ORGAOCONCESSOR wins, as the 999 of the next case shows.
    QTest::newRow("tag 6, conta 35 sem recebedor") << "6" << "BALCO=351100000" << "" << "" << "1111111|" + DEST << QStringList{};
    QTest::newRow("tag 6, conta 45 com concessor") << "6" << "BALCO=451100000;ORGAOCONCESSOR=999" << "" << "" << "999|" + DEST << QStringList{};
    QTest::newRow("tag 6, conta 45 sem concessor") << "6" << "BALCO=451100000" << "" << "" << "1111111|" + DEST << QStringList{};
    QTest::newRow("tag 6, sem identificação") << "6" << "FORN_IDENT=" << "" << "" << "1111111|" + DEST << QStringList{};
    QTest::newRow("tag 6, entidade do fornecedor") << "6" << "" << "entidade:11222333000181=2222222" << "" << "2222222|" + DEST << QStringList{};
    // An identification that matches no entity differs from a missing one: the whole text is
    // empty, DEST included, instead of falling back to 1111111, and no occurrence is raised.
    QTest::newRow("tag 6, fornecedor de nenhuma entidade") << "6" << "" << "" << "" << "" << QStringList{};
    QTest::newRow("tag 7 sem recebedor") << "7" << "" << "" << "" << "1111111|" + DEST + "|31|2017|01" << QStringList{};
    QTest::newRow("tag 7 com recebedor") << "7" << "ORGAORECEBEDOR=555" << "" << "" << "555|" + DEST + "|31|2017|01" << QStringList{};
    QTest::newRow("tag 8") << "8" << "" << "" << "" << DEST << QStringList{};
    QTest::newRow("tag 9") << "9" << "" << "" << "" << "1.1.1.2.50.01.00|" + DEST << QStringList{};
    // The final 2 is the answer for DESALD 900; with no answer, the next case ends in 0 and not in
    // an empty field.
    QTest::newRow("tag 10 com alteração") << "10" << "" << "tipo:900=2" << "" << DOT + "|2" << QStringList{};
    QTest::newRow("tag 10 sem alteração") << "10" << "" << "" << "" << DOT + "|0" << QStringList{};
    QTest::newRow("tag 11") << "11" << "" << "" << "" << DOT << QStringList{};
    // NDOC already carries its year, yet the lookup key is 000123/2016, so only the part before
    // the slash is used together with ANO_DOC. The answer 3.3.90.30.16 replaces the 99, which
    // gives DOT again.
    QTest::newRow("tag 11, resto a pagar com classificação anterior") << "11" << "DOT_CODIGORESUMIDO=02.001.04.122.0001.01001.3.3.90.30.99.1.1.00.;NDOC=000123/2016;ANO_DOC=2016" << "catec:000123/2016=3.3.90.30.16" << "" << DOT << QStringList{};
    QTest::newRow("tag 11, resto a pagar sem classificação anterior") << "11" << "DOT_CODIGORESUMIDO=02.001.04.122.0001.01001.3.3.90.30.99.1.1.00." << "" << "" << "02.001.04.122.0001.01001.3.3.90.30.99.1.1.00.000100" << QStringList{};
    QTest::newRow("tag 31, subelemento 00 desdobrado") << "31" << "DOT_CODIGORESUMIDO=02.001.04.122.0001.01001.3.3.90.30.00.1.1.00." << "desdobro:5=07" << "" << "02.001.04.122.0001.01001.3.3.90.30.07.1.1.00.000100" << QStringList{};
    // The table does hold an answer, 07, for an empty PKEMP. The 00 left in the text shows that
    // this answer is not used when there is no key.
    QTest::newRow("tag 31, subelemento 00 sem empenho") << "31" << "DOT_CODIGORESUMIDO=02.001.04.122.0001.01001.3.3.90.30.00.1.1.00.;PKEMP=" << "desdobro:=07" << "" << "02.001.04.122.0001.01001.3.3.90.30.00.1.1.00.000100" << QStringList{};
    QTest::newRow("tag 12") << "12" << "" << "" << "" << "02|001|000015/2017" << QStringList{};
    // Option U puts the zero of unit 01 on the right, 010 instead of 001; the commitment number
    // still gets its zeros on the left.
    QTest::newRow("tag 19, unidade com zero à direita") << "19" << "" << "" << "U" << "02|010|000015/2017" << QStringList{};
    // The year after the slash in NDOC is dropped and ANO_DOC takes its place, so 000123/2016
    // becomes 000123/2017.
    QTest::newRow("tag 33, empenho com barra") << "33" << "NDOC=000123/2016" << "" << "" << "02|001|000123/2017" << QStringList{};
    QTest::newRow("tag 13") << "13" << "" << "" << "" << "R1112500100" << QStringList{};
    // The text is empty, not the bare R that the test table would return for an empty code.
    QTest::newRow("tag 13 sem receita") << "13" << "ESPRC_CODIGO=" << "" << "" << "" << QStringList{"ERRO|3|0|Cód. Receita Não Informada para Nro de Controle: 77|Completar categoria de receita no Diário > Manutenção de Lançamentos ou Lançamentos Independentes"};
    QTest::newRow("tag 14") << "14" << "" << "" << "" << "R1112500100|" + DEST + "|01" << QStringList{};
    QTest::newRow("tag 15") << "15" << "" << "" << "" << "2000123" << QStringList{};
    QTest::newRow("tag 16 sem contrato") << "16" << "ANO_CONTRATO=0000" << "" << "" << "00000000000/0000|00000000000/0000|00" << QStringList{};
    // The contract number is filled to 11 digits and takes ANO_CONTRATO. The additive brings its
    // own year, 00001/2017, and comes out with 8 digits.
    QTest::newRow("tag 16 com contrato e aditivo") << "16" << "CONT_NUMERO=0012;CONT_NUMADITIVO=00001/2017;CONT_TIPO=01" << "" << "" << "00000000012/2016|00000001/2017|01" << QStringList{};
    // Unlike the case without a contract, the missing additive keeps the year 2016 beside its
    // zeros.
    QTest::newRow("tag 17 sem aditivo") << "17" << "" << "" << "" << "00000000015/2016|00000000000/2016" << QStringList{};
    QTest::newRow("tag 17 com aditivo") << "17" << "CONV_NUMADITIVO=2;CONVENIO_ADIT_ANO=2017" << "" << "" << "00000000015/2016|00000000002/2017" << QStringList{};
    QTest::newRow("tag 18") << "18" << "" << "" << "" << "123|01|55" << QStringList{};
    QTest::newRow("tag 20") << "20" << "" << "" << "" << "02|001|000015/2017|2017|01" << QStringList{};
    QTest::newRow("tag 21 como gravado") << "21" << "" << "" << "" << "2000123" << QStringList{};
    // With option M the leading 2 of 2000123 gives way to 1040, making 1040000123, which is then
    // filled with zeros to 20 characters.
    QTest::newRow("tag 21 diferenciado, grupo 2") << "21" << "" << "" << "M" << "00000000001040000123" << QStringList{};
    QTest::newRow("tag 21 diferenciado, grupo 7") << "21" << "MOV_NUMRP=7000123" << "" << "M" << "" << QStringList{};
    QTest::newRow("tag 22") << "22" << "" << "" << "" << "04|122|0001|2017|01001" << QStringList{};
    // The zero goes in after the first digit: 1001 becomes 10001, not 10010.
    QTest::newRow("tag 22, projeto com zero à direita") << "22" << "" << "" << "P" << "04|122|0001|2017|10001" << QStringList{};
    QTest::newRow("tag 23 com GeoObras") << "23" << "" << "geo:10/2016=GEO77" << "" << "GEO77|2016" << QStringList{};
    // The three failures of this tag end differently. Without a number there is only a warning and
    // the year stays; an unknown work is an error that empties the text; a known work without its
    // code is an error that still leaves |2016.
    QTest::newRow("tag 23 sem número da obra") << "23" << "EMPOP_CODIGO=" << "" << "" << "|2016" << QStringList{"ADVERTENCIA|4|0|Código da Obra não informado. Lançto. Sequencial (Diário): \"77\"|Módulo Diário > Lcto Inicial > Obras - Saldo Inicial"};
    QTest::newRow("tag 23, obra sem cadastro") << "23" << "" << "" << "" << "" << QStringList{"ERRO|5|0|Código da Obra invalido. Lançto. Sequencial (Diário): \"77\" Numero/Ano da Obra: 10/2016|" + OBRAS};
    QTest::newRow("tag 23, obra sem GeoObras") << "23" << "" << "geo:10/2016=" << "" << "|2016" << QStringList{"ERRO|6|0|Código da GeoObra invalido ou não informado. Lançto. Sequencial (Diário): \"77\" Numero/Ano da Obra: 10/2016|" + OBRAS};
    QTest::newRow("tag 24") << "24" << "" << "" << "" << "02|001|000015/2017|" + DOT + "|" + CNPJ << QStringList{};
    QTest::newRow("tag 26 com competência") << "26" << "" << "competencia:77=03/2016" << "" << CNPJ + "|03/2016|04|122|3|3|90|30|" + DEST << QStringList{};
    // With no answer the field goes away together with its separator, so the later fields move one
    // place to the left.
    QTest::newRow("tag 26 sem competência") << "26" << "" << "" << "" << CNPJ + "|04|122|3|3|90|30|" + DEST << QStringList{};
    QTest::newRow("tag 27") << "27" << "" << "" << "" << CNPJ + "|" + DEST << QStringList{};
    QTest::newRow("tag 29") << "29" << "" << "" << "" << "DF01" << QStringList{};
    // Without a budget change both numbers become zeros and the type 0, while the last field stays
    // empty.
    QTest::newRow("tag 30 sem alteração") << "30" << "" << "" << "" << DOT + "|00000/0000|00000/0000|0|" << QStringList{};
    // The last field is 1 although the answer gives 3 as resource; the credit and transfer cases
    // below pass theirs through, 2 and 3.
    QTest::newRow("tag 30, anulação da abertura") << "30" << "" << "alteracao:900=1,-10,0,ES,A,3" << "" << DOT + "|00012/2017|00034/2017|1|1" << QStringList{};
    // Apart from the tag, only ES against EX separates this case from the next, and the type goes
    // from 2 to 3.
    QTest::newRow("tag 30, crédito especial") << "30" << "" << "alteracao:900=I,100,0,ES,A,2" << "" << DOT + "|00012/2017|00034/2017|2|2" << QStringList{};
    QTest::newRow("tag 40, crédito extraordinário") << "40" << "" << "alteracao:900=I,100,0,EX,A,2" << "" << DOT + "|00012/2017|00034/2017|3|2" << QStringList{};
    QTest::newRow("tag 30, remanejamento") << "30" << "" << "alteracao:900=9,-5,50,OR,B,3" << "" << DOT + "|00012/2017|00034/2017|10|3" << QStringList{};
    // The account decides here: the text ends in 1|1 although the answer carries 8 and resource 3.
    QTest::newRow("tag 30, conta 52219040") << "30" << "BALCO=522190401" << "alteracao:900=8,5,50,OR,A,3" << "" << DOT + "|00012/2017|00034/2017|1|1" << QStringList{};
    QTest::newRow("tag 36") << "36" << "" << "" << "" << "2015" << QStringList{};
    QTest::newRow("tag 36 sem exercício") << "36" << "EXERC_COMPET=" << "" << "" << "2016" << QStringList{};
    QTest::newRow("tag 37") << "37" << "" << "" << "" << "1111111" << QStringList{};
    QTest::newRow("tag 38") << "38" << "" << "" << "" << "1111111|R1112500100" << QStringList{};
    QTest::newRow("tag 39") << "39" << "" << "" << "" << "1111111|02|001|000015/2017" << QStringList{};
    // A number without a rule is a warning, and a tag that is not a number, as X1 below, is an
    // error. Both give 1 in the third field and end in a bare bar because the remedy is empty.
    QTest::newRow("tag 34 sem regra") << "34" << "" << "" << "" << "" << QStringList{"ADVERTENCIA|7|1|Verificar formatação da ContaCorrente para a tag: 34|"};
    QTest::newRow("tag 0 sem regra") << "0" << "" << "" << "" << "" << QStringList{"ADVERTENCIA|7|1|Verificar formatação da ContaCorrente para a tag: 0|"};
    QTest::newRow("tag que não é número") << "X1" << "" << "" << "" << "" << QStringList{"ERRO|8|1|Tag inválida (X1) na conta 111110100. Lançto Sequencial (Diário): 77|"};
    // clang-format on
}

void TstContaCorrenteDiario::contaCorrente()
{
    QFETCH(QString, tag);
    QFETCH(QString, alteracoes);
    QFETCH(QString, respostas);
    QFETCH(QString, opcoesEntidade);
    QFETCH(QString, texto);
    QFETCH(QStringList, ocorrencias);

    ContextoGeracao c;
    definirCarga(c, {.mes = "01", .ano = 2017});
    opcoes(c, opcoesEntidade);
    ConsultasTabela consultas(respostas);
    // The fourth argument is left at its default; the next test passes false.
    const ContaCorrente r = ContaCorrenteDiario::montar(linha(tag, alteracoes), c, consultas);
    QCOMPARE(r.texto, texto);
    QCOMPARE(textoOcorrencias(r.ocorrencias), ocorrencias);
}

void TstContaCorrenteDiario::fornecedorSemConsultaNaExecucaoSemTela()
{
    ContextoGeracao c;
    // This same answer gives 2222222 in the tag 6 case above, so getting 1111111 shows that with
    // false the lookup is not used and COD_TCE takes its place.
    ConsultasTabela consultas("entidade:11222333000181=2222222");
    const ContaCorrente r = ContaCorrenteDiario::montar(linha("6", ""), c, consultas, false);
    QCOMPARE(r.texto, "1111111|" + DEST);
}

// The reader of the journal's query takes each column by its kind, straight from the row: every column of
// every row must still read as the table's own text does, nulls, values of another kind than their column
// (as a bulk load may leave them) and a sorted and filtered view included.
void TstContaCorrenteDiario::leitorLeCadaColunaComoOTextoDaTabela()
{
    const QStringList nomes = LinhaDiario::colunas();
    QList<DefCampo> campos;
    // The kinds rotate by column position and have no tie to what a column means. Neighbouring
    // columns differ, so reading one with the wrong kind can show up.
    for (int i = 0; i < nomes.size(); ++i) {
        switch (i % 6) {
        case 0: campos.append(DefCampo::texto(nomes[i], 40)); break;
        case 1: campos.append(DefCampo::inteiro(nomes[i])); break;
        case 2: campos.append(DefCampo::decimal(nomes[i], 18, 2)); break;
        case 3: campos.append(DefCampo::data(nomes[i])); break;
        case 4: campos.append(DefCampo::real(nomes[i])); break;
        default: campos.append(DefCampo::textoFixo(nomes[i], 4)); break;
        }
    }
    campos.append(DefCampo::inteiro(QStringLiteral("ORDEM")));
    TabelaMemoria t(campos);
    std::vector<TabelaMemoria::Linha> linhas;
    // Rows 0 to 2 hold values of the column's own kind, row 3 text and row 4 whole numbers. The
    // null test comes first, so it applies to all five.
    for (int r = 0; r < 5; ++r) {
        TabelaMemoria::Linha l;
        for (int i = 0; i < nomes.size(); ++i) {
            QVariant v;
            // The sum shifts the nulls by one column per row: row 0 has them at columns 0, 7 and
            // 14, row 1 at 6, 13 and 20, so they fall on different kinds.
            if ((i + r) % 7 == 0) {
                v = QVariant(); // null
            } else if (r == 4) {
                v = QVariant(qlonglong(1000 + i)); // a whole number whatever the column
            } else if (r == 3) {
                v = QVariant(QStringLiteral("T%1").arg(i)); // text whatever the column
            } else {
                switch (i % 6) {
                case 0: v = QStringLiteral("linha %1 col %2").arg(r).arg(i); break;
                case 1: v = qlonglong(-7 * r + i); break;
                // Decimals go in as text with two places: column 2 gives 2.00 in row 0 and 102.11
                // in row 1.
                case 2: v = QStringLiteral("%1.%2").arg(r * 100 + i).arg(r * 11 % 100, 2, 10, QLatin1Char('0')); break;
                // The day is at most 1 + 2 + 19 = 22, so the date stays inside December.
                case 3: v = QDate(2017, 12, 1 + r + i % 20); break;
                case 4: v = 0.5 * i + r; break;
                default: v = QStringLiteral("F%1").arg(r); break;
                }
            }
            l.valores.push_back(v);
        }
        // ORDEM falls from 10 to 6 as rows are added, so they are not loaded in ascending order
        // and the sort has work to do.
        l.valores.push_back(qlonglong(10 - r));
        linhas.push_back(std::move(l));
    }
    t.carregarLinhas(std::move(linhas));
    t.ordenar({QStringLiteral("ORDEM")});
    // Leaves out one stored row, so view positions and stored positions no longer match; the
    // reader has to follow the view, as texto does.
    t.definirFiltro([](const TabelaMemoria &, int fisica) { return fisica != 1; });
    QCOMPARE(t.quantidade(), 4);

    const LeitorLinhaDiario leitor(t);
    // One row object serves all the reads, so a null has to overwrite what the previous row left
    // in that column.
    LinhaDiario l;
    for (int r = 0; r < t.quantidade(); ++r) {
        leitor.ler(r, l);
        // Position i of the row and the name nomes[i] are the same column, since both follow the
        // order of colunas().
        for (int i = 0; i < nomes.size(); ++i)
            QCOMPARE(l[i], t.texto(r, nomes[i]));
    }
}

} // namespace

QTEST_GUILESS_MAIN(TstContaCorrenteDiario)
#include "tst_contacorrentediario.moc"
