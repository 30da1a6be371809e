// As regras comuns dos arquivos de receita: os níveis de um código (previsão, arrecadação, metas bimestrais)
// rodados no banco como tabelas de códigos, o valor das advertências, a regra das chaves repetidas e a forma
// da conta bancária.
#include "CodigosReceita.h"
#include "ContabilReceita.h"
#include "ExecutorGerador.h"
#include "ProvedorDados.h"
#include "RegistroGeradores.h"
#include "TextosGerador.h"

#include <QTest>

namespace
{

using namespace CodigosReceita;

// Os códigos que os níveis dão para os valores de uma linha (colunas da tabela derivada com o apelido que as
// expressões dos níveis usam), em ordem.
QStringList codigosDosNiveis(ExecutorGerador &e, const QList<NivelSQL> &niveis, const QString &colunas,
                             const QString &apelido, const QVariantList &valores)
{
    // Runs one SELECT per level over a one-row derived table. A level whose condition fails
    // returns no row and simply adds nothing, so the result holds just the levels that exist for
    // the given code.
    QStringList r;
    for (const NivelSQL &n : niveis) {
        // The condition is appended after WHERE 1 = 1, so it has to be empty or start with AND.
        // The question marks are inside colunas, and the same values are bound again for each
        // level, so their number and order must match those columns.
        const TabelaMemoria t = ProvedorDados::consultar(
            e.banco(),
            QStringLiteral("SELECT CAST(") + n.codigo + QStringLiteral(" AS VARCHAR(16)) FROM (SELECT ") +
                colunas + QStringLiteral(" FROM RDB$DATABASE) ") + apelido + QStringLiteral(" WHERE 1 = 1 ") +
                n.condicao,
            valores);
        for (int i = 0; i < t.quantidade(); ++i)
            r << t.texto(i, 0);
    }
    return r;
}

// Builds the seven columns N1 to N7, each with one question mark. The caller therefore has to bind
// exactly seven values, from N1 to N7.
QString colunasN()
{
    QStringList c;
    for (int n = 1; n <= 7; ++n)
        c << QStringLiteral("CAST(? AS VARCHAR(16)) AS N%1").arg(n);
    return c.join(QStringLiteral(", "));
}

const QString COLUNA_X = QStringLiteral("CAST(? AS VARCHAR(16)) AS X");

// The level tests turn SQL fragments into lists of codes through codigosDosNiveis(), so the
// database itself evaluates the conditions. The others call the functions directly, with an
// executor only where an engine or a context is needed.
class TstCodigosReceita : public QObject
{
    Q_OBJECT

  private slots:
    void layouts_data();
    void layouts();
    void arrecadacao_data();
    void arrecadacao();
    void bimestrais_data();
    void bimestrais();
    void previsaoCabecalho_data();
    void previsaoCabecalho();
    void valorExibido_data();
    void valorExibido();
    void registrosPorChave_data();
    void registrosPorChave();
    void contaBancaria_data();
    void contaBancaria();
    void uniaoDeNiveis_data();
    void uniaoDeNiveis();
    void repartir_data();
    void repartir();
};

// The method name is a separate column because it need not match the file name:
// PREVISAO_RECEITA.XML is bound to PREVISAO_RECEITA_NOVO. Field names are compared with their
// letter case, which varies between files, as in DESTREC_Codigo and DESTREC_CODIGO.
void TstCodigosReceita::layouts_data()
{
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QString>("metodo");
    QTest::addColumn<QStringList>("campos");
    // clang-format off
    QTest::newRow("previsão") << "PREVISAO_RECEITA.XML" << "PREVISAO_RECEITA_NOVO" << QStringList{"ESPRC_Codigo:S:16", "PVRC_MesReferencia:S:2", "PVRC_Valor:S:17", "PVRC_TipoPrevisao:I:0", "DRIDS_Codigo:S:1", "DRGRP_Codigo:S:1", "DRESP_Codigo:S:2", "DESTREC_Codigo:S:6", "DESTREC_OUTRO:S:60"};
    QTest::newRow("arrecadação no banco") << "RECEITA_ARRECADADA_BCO.XML" << "RECEITA_ARRECADADA_BCO" << QStringList{"ESPRC_Codigo:S:16", "RCARB_Data:S:10", "BCO_Codigo:S:3", "AGN_Codigo:S:10", "CCBCO_Numero:S:16", "CCBCO_Tipo:S:1", "RCARB_ValBanco:S:17", "DRIDS_Codigo:S:1", "DRGRP_Codigo:S:1", "DRESP_Codigo:S:2", "DESTREC_CODIGO:S:6", "DESTREC_OUTRO:S:60"};
    QTest::newRow("arrecadação no caixa") << "RECEITA_ARRECADADA_OUTROS.XML" << "RECEITA_ARRECADADA_OUTROS" << QStringList{"ESPRC_Codigo:S:16", "RCARO_Data:S:10", "RCARO_Tipo:I:0", "RCARO_Valor:S:17", "DRIDS_Codigo:S:1", "DRGRP_Codigo:S:1", "DRESP_Codigo:S:2", "DESTREC_CODIGO:S:6", "DESTREC_Outro:S:60"};
    // This file carries two bank accounts: the one of the revenue and, in the fields ending in
    // Credora, a second one with the same four widths (3, 10, 16 and 1).
    QTest::newRow("anulação no banco") << "ANULACAO_ESTORNO_REC_ARREC_BCO.XML" << "ANULACAO_ESTORNO_REC_ARREC_BCO" << QStringList{"ESPRC_Codigo:S:16", "RCARB_Data:S:10", "BCO_Codigo:S:3", "AGN_Codigo:S:10", "CCBCO_Numero:S:16", "CCBCO_Tipo:S:1", "AERAB_Tipo:S:1", "AERAB_Data:S:10", "AERAB_NumSequencial:I:0", "AERAB_Valor:S:17", "AERAB_Motivo:S:120", "BCO_CodigoCredora:S:3", "AGN_CodigoCredora:S:10", "CCBCO_NumeroCredora:S:16", "CCBCO_TipoCredora:S:1", "DRIDS_CODIGO:S:1", "DRGRP_Codigo:S:1", "DRESP_Codigo:S:2", "DESTREC_Codigo:S:6"};
    QTest::newRow("anulação no caixa") << "ANULACAO_ESTORNO_REC_ARREC_OTR.XML" << "ANULACAO_ESTORNO_REC_ARREC_OTR" << QStringList{"ESPRC_Codigo:S:16", "RCARO_Data:S:10", "RCARO_Tipo:I:0", "AERAO_Tipo:S:1", "AERAO_Data:S:10", "AERAO_Valor:S:17", "AERAO_Motivo:S:120", "DRIDS_Codigo:S:1", "DRGRP_Codigo:S:1", "DRESP_Codigo:S:2", "DESTREC_Codigo:S:6"};
    QTest::newRow("metas bimestrais") << "LRF_META_ARRECADACAO.XML" << "LRF_META_ARRECADACAO" << QStringList{"ESPRC_Codigo:S:16", "PVRC_MesReferencia:S:2", "LRFMA_BimestreReferencia:I:0", "LRFMA_Valor:S:17", "DRIDS_Codigo:S:1", "DRGRP_Codigo:S:1", "DRESP_Codigo:S:2", "DESTREC_CODIGO:S:6"};
    // clang-format on
}

// Os layouts dos arquivos de receita, cada texto cortado na sua largura, e o gerador ligado ao método.
void TstCodigosReceita::layouts()
{
    QFETCH(QString, arquivo);
    QFETCH(QString, metodo);
    QFETCH(QStringList, campos);
    // Layouts and bindings need no database, so a bare data object is enough here, without an
    // executor. Registration has to come before the two are read.
    TDMAplic2017 dados;
    RegistroGeradores registro;
    registrarGeradoresContabilReceita(dados, registro);
    QVERIFY(registro.vinculado(metodo));
    QCOMPARE(TextosGerador::descreverLayout(dados.layout(arquivo)), campos);
    QCOMPARE(colunasSemCorte(dados, arquivo), QStringList{});
}

// Levels come from the most detailed to the most general, each a full code filled with zeros.
// 1112.50.01.00 gives itself, then 1112.50.00.00, 1112.00.00.00, 1110, 1100 and 1000 with their
// zero groups.
void TstCodigosReceita::arrecadacao_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QStringList>("niveis");
    // clang-format off
    QTest::newRow("analítico do nível 2") << "1112.50.01.00" << QStringList{"1112.50.01.00", "1112.50.00.00", "1112.00.00.00", "1110.00.00.00", "1100.00.00.00", "1000.00.00.00"};
    // With a zero fourth digit, cutting to four digits and cutting to three give the same
    // 1110.00.00.00. It must come out once, or the amount would be counted twice at that level.
    QTest::newRow("quarto dígito zero: nenhum nível repetido") << "1110.50.00.00" << QStringList{"1110.50.00.00", "1110.00.00.00", "1100.00.00.00", "1000.00.00.00"};
    // The sixteen-character code drops its last group first and becomes the thirteen-character
    // 1321.00.11.00. The zero second group adds no level of its own between that and
    // 1321.00.00.00.
    QTest::newRow("código de origem com o último grupo") << "1321.00.11.01.00" << QStringList{"1321.00.11.01.00", "1321.00.11.00", "1321.00.00.00", "1320.00.00.00", "1300.00.00.00", "1000.00.00.00"};
    QTest::newRow("só o primeiro dígito") << "1000.00.00.00" << QStringList{"1000.00.00.00"};
    // The third digit is filled but the second is zero, so after the code itself the next level is
    // already 9000.00.00.00.
    QTest::newRow("segundo dígito zero") << "9020.00.00.00" << QStringList{"9020.00.00.00", "9000.00.00.00"};
    // clang-format on
}

// The code expression is passed as text with the alias T, so the derived table has to use that
// alias and the column name X.
void TstCodigosReceita::arrecadacao()
{
    QFETCH(QString, codigo);
    QFETCH(QStringList, niveis);
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    QCOMPARE(codigosDosNiveis(e, niveisArrecadacao(QStringLiteral(" T.X ")), COLUNA_X, QStringLiteral("T"),
                              {codigo}),
             niveis);
}

// Here the levels are bare prefixes, from general to detailed, cut at 1, 2, 3, 4, 7, 10 and 13
// characters. A cut that would end in a zero digit or group is left out: 1112.04.31.00 stops at
// 1112.04.31.
void TstCodigosReceita::bimestrais_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QStringList>("niveis");
    // clang-format off
    QTest::newRow("sem o nível de treze caracteres") << "1112.04.31.00" << QStringList{"1", "11", "111", "1112", "1112.04", "1112.04.31"};
    QTest::newRow("só os quatro primeiros") << "1112.00.00.00" << QStringList{"1", "11", "111", "1112"};
    QTest::newRow("só o primeiro") << "1000.00.00.00" << QStringList{"1"};
    // No digit or group is zero at any cut, so all seven levels appear, the last one being the
    // whole code.
    QTest::newRow("dedução completa") << "9721.01.02.03" << QStringList{"9", "97", "972", "9721", "9721.01", "9721.01.02", "9721.01.02.03"};
    // clang-format on
}

void TstCodigosReceita::bimestrais()
{
    QFETCH(QString, codigo);
    QFETCH(QStringList, niveis);
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    // The same expected list serves two builders, the second reading RD.COD_TCE instead of T.X. A
    // change to the cuts of one must be made in the other too.
    QCOMPARE(
        codigosDosNiveis(e, niveisBimestrais(QStringLiteral("T.X")), COLUNA_X, QStringLiteral("T"), {codigo}),
        niveis);
    // As deduções configuradas da previsão seguem os mesmos cortes.
    QCOMPARE(codigosDosNiveis(e, niveisPrevisaoDeducao(), QStringLiteral("CAST(? AS VARCHAR(16)) AS COD_TCE"),
                              QStringLiteral("RD"), {codigo}),
             niveis);
}

// The input is the code of the row at each of seven levels, already filled with zeros. A level the
// row does not reach repeats the one above: in the first row N5, N6 and N7 are equal and give a
// single code.
void TstCodigosReceita::previsaoCabecalho_data()
{
    QTest::addColumn<QStringList>("n");
    QTest::addColumn<QStringList>("niveis");
    // clang-format off
    QTest::newRow("cabeçalho do nível 5") << QStringList{"1.0.0.0.00.00.00", "1.1.0.0.00.00.00", "1.1.1.0.00.00.00", "1.1.1.2.00.00.00", "1.1.1.2.02.00.00", "1.1.1.2.02.00.00", "1.1.1.2.02.00.00"}
        << QStringList{"1.0.0.0.00.00.00", "1.1.0.0.00.00.00", "1.1.1.0.00.00.00", "1.1.1.2.00.00.00", "1.1.1.2.02.00.00"};
    QTest::newRow("terceiro dígito zero: o nível 3 não repete o 2") << QStringList{"1.0.0.0.00.00.00", "1.3.0.0.00.00.00", "1.3.0.0.00.00.00", "1.3.0.5.00.00.00", "1.3.0.5.00.00.00", "1.3.0.5.00.00.00", "1.3.0.5.00.00.00"}
        << QStringList{"1.0.0.0.00.00.00", "1.3.0.0.00.00.00", "1.3.0.5.00.00.00"};
    // N4 and N5 repeat N3, then N6 adds 99.01 and comes out, while N7 repeats N6. Seven inputs
    // leave four codes.
    QTest::newRow("quarto dígito zero: o nível 4 não repete o 3") << QStringList{"7.0.0.0.00.00.00", "7.2.0.0.00.00.00", "7.2.1.0.00.00.00", "7.2.1.0.00.00.00", "7.2.1.0.00.00.00", "7.2.1.0.99.01.00", "7.2.1.0.99.01.00"}
        << QStringList{"7.0.0.0.00.00.00", "7.2.0.0.00.00.00", "7.2.1.0.00.00.00", "7.2.1.0.99.01.00"};
    // clang-format on
}

void TstCodigosReceita::previsaoCabecalho()
{
    QFETCH(QStringList, n);
    QFETCH(QStringList, niveis);
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    // The order of this list is what ties each value to its column, since the question marks are
    // bound by position.
    QVariantList valores;
    for (const QString &v : n)
        valores << v;
    QCOMPARE(codigosDosNiveis(e, niveisPrevisaoCabecalho(), colunasN(), QStringLiteral("RT"), valores),
             niveis);
}

// digitos is the minimum number of integer digits. The result uses a dot for thousands, a comma
// for decimals and two decimal places: -1234.5 becomes -1.234,50.
void TstCodigosReceita::valorExibido_data()
{
    QTest::addColumn<QString>("valor");
    QTest::addColumn<int>("digitos");
    QTest::addColumn<QString>("texto");
    // clang-format off
    QTest::newRow("#,#00.00 negativo com milhar") << "-1234.5" << 2 << "-1.234,50";
    // The padding zero goes between the sign and the number, and the sign does not count as a
    // digit: -5 becomes -05,00.
    QTest::newRow("#,#00.00 dois dígitos inteiros") << "-5" << 2 << "-05,00";
    QTest::newRow("#,##0.00 abaixo de um") << "0.5" << 1 << "0,50";
    QTest::newRow("#,##0.00 milhões") << "1234567.891" << 1 << "1.234.567,89";
    // clang-format on
}

void TstCodigosReceita::valorExibido()
{
    QFETCH(QString, valor);
    QFETCH(int, digitos);
    QFETCH(QString, texto);
    QCOMPARE(CodigosReceita::valorExibido(Decimal::deTexto(valor), digitos), texto);
}

// Each input line is key;value. The policy travels as an int, because that is the declared column
// type, and is turned back into PoliticaChave in the test.
void TstCodigosReceita::registrosPorChave_data()
{
    QTest::addColumn<int>("politica");
    QTest::addColumn<QStringList>("linhas");
    QTest::addColumn<QStringList>("registros");
    // clang-format off
    QTest::newRow("soma: a segunda linha da chave soma ao registro") << int(PoliticaChave::SomaValor) << QStringList{"A;100", "B;5", "A;50.5"} << QStringList{"A|150.50", "B|5.00"};
    // Without the sum, the second A is dropped: 100.00 stays and 50 does not appear anywhere.
    QTest::newRow("mantém o primeiro") << int(PoliticaChave::MantemPrimeiro) << QStringList{"A;100", "B;5", "A;50"} << QStringList{"A|100.00", "B|5.00"};
    QTest::newRow("sem chave: cada linha um registro") << int(PoliticaChave::Nenhuma) << QStringList{"A;100", "A;50"} << QStringList{"A|100.00", "A|50.00"};
    // clang-format on
}

void TstCodigosReceita::registrosPorChave()
{
    QFETCH(int, politica);
    QFETCH(QStringList, linhas);
    QFETCH(QStringList, registros);
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    TabelaMemoria t(
        {DefCampo::texto(QStringLiteral("CHAVE"), 5), DefCampo::texto(QStringLiteral("VALOR"), 17)});
    // The helper works on this table and is told which column holds the value, since a repeated
    // key has to change a record that was already written.
    RegistrosPorChave r(t, PoliticaChave(politica), QStringLiteral("VALOR"));
    for (const QString &l : linhas) {
        const QStringList p = l.split(QLatin1Char(';'));
        const Decimal valor = Decimal::deTexto(p[1]);
        // A line number of zero or more means a new record, which the caller must fill. A negative
        // result means the line was absorbed by an existing record. With SomaValor, A;50.5 is
        // added to the earlier 100 inside acrescentar(), giving 150.50 without any write in this
        // loop.
        const int linha = r.acrescentar({p[0]}, valor, e.motor());
        if (linha >= 0) {
            t.definir(linha, 0, p[0]);
            t.definir(linha, 1, e.motor().Ret(QStringLiteral("V"), p[1], 2));
        }
    }
    QCOMPARE(TextosGerador::linhas(t), registros);
}

// The bank passed in is 0012 in all three rows and comes out as 001, so it is cut to three
// characters whatever the option says.
void TstCodigosReceita::contaBancaria_data()
{
    QTest::addColumn<QString>("opcao");
    QTest::addColumn<QString>("agencia");
    QTest::addColumn<QString>("conta");
    QTest::addColumn<QString>("esperado");
    // clang-format off
    QTest::newRow("como lida") << "N" << "1234" << "12345-6" << "001|1234|12345-6";
    // The agency is filled to ten characters and the account to sixteen. The hyphen of the account
    // stays and counts as one of them.
    QTest::newRow("zeros à esquerda") << "S" << "1234" << "12345-6" << "001|0000001234|00000000012345-6";
    // The inputs are one character longer than the fields, eleven and seventeen, and lose the last
    // one.
    QTest::newRow("cortadas na largura") << "N" << "12345678901" << "12345678901234567" << "001|1234567890|1234567890123456";
    // clang-format on
}

void TstCodigosReceita::contaBancaria()
{
    QFETCH(QString, opcao);
    QFETCH(QString, agencia);
    QFETCH(QString, conta);
    QFETCH(QString, esperado);
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    // The option has to be set before contaBancaria() is called, since the function reads it from
    // the context passed in.
    alterarOpcoes(e.contexto(), [&](OpcoesCarga &o) { o.CkZeroAEsquerdaNaContaBancaria = opcao; });
    const ContaBancaria c =
        CodigosReceita::contaBancaria(QStringLiteral("0012"), agencia, conta, e.contexto(), e.motor());
    QCOMPARE(QStringList({c.banco, c.agencia, c.conta}).join(QLatin1Char('|')), esperado);
}

} // namespace

// A união de seleções agrupadas feita a partir de uma passada: cada seleção soma as linhas de mesmos valores
// (soma nula quando nada somou) e as ordena como o banco (textos sem os brancos do fim); as seleções vêm
// uma após a outra e o todo é ordenado pelas colunas pedidas, os empates na ordem da união.
void TstCodigosReceita::uniaoDeNiveis_data()
{
    // ordem lists column positions of the result: 0 is the entity, 1 the code. An expected line is
    // entity|code|sum.
    QTest::addColumn<QList<int>>("ordem");
    QTest::addColumn<QStringList>("esperadas");
    // clang-format off
    QTest::newRow("pelo código: empates na ordem da união") << QList<int>{1}
        << QStringList{"2|A|0.10", "1|A|1.00", "2|A|0.10", "1|B|3.50", "1|N|"};
    // With the entity first, the two equal lines of entity 2 stay separate, because they come from
    // different selections and the union does not merge them.
    QTest::newRow("pela entidade e o código") << QList<int>{0, 1}
        << QStringList{"1|A|1.00", "1|B|3.50", "1|N|", "2|A|0.10", "2|A|0.10"};
    // clang-format on
}

void TstCodigosReceita::uniaoDeNiveis()
{
    QFETCH(QList<int>, ordem);
    QFETCH(QStringList, esperadas);
    // By C1, B and "B " of entity 1 add up to 1.00 + 2.50 = 3.50, and A of entity 2 gives 0.10. By
    // C2, A of entity 1 adds 1.00 and a null, giving 1.00, and A of entity 2 gives 0.10 again.
    TabelaMemoria passada(
        {DefCampo::inteiro(QStringLiteral("EMPRESA")), DefCampo::texto(QStringLiteral("C1"), 16),
         DefCampo::texto(QStringLiteral("C2"), 16), DefCampo::decimal(QStringLiteral("VALOR"), 18, 2)});
    const QVariant nulo;
    passada.acrescentar({1, QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("1.00")});
    passada.acrescentar({1, QStringLiteral("B "), nulo, QStringLiteral("2.50")});
    passada.acrescentar({1, nulo, QStringLiteral("A"), nulo});
    passada.acrescentar({2, QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("0.10")});

    // Makes the selection that groups by entity and one code column. It keeps a pointer to
    // passada, which must outlive the call to uniaoDeNiveis(). The predicate captures the column
    // by value because it is used after this lambda has returned.
    const auto porColuna = [&](int coluna) {
        SelecaoNivel s;
        s.linhas = &passada;
        s.colunas = {0, coluna};
        // One entry for each entry of colunas, null where the value is read from the row.
        s.fixos = {QVariant(), QVariant()};
        s.soma = 3;
        s.participa = [coluna](const TabelaMemoria &t, int l) { return !t.nulo(l, coluna); };
        return s;
    };
    // Position -1 means there is no source column, so the code is the fixed N. It takes the one
    // row with a null C1, whose value is also null, so the sum stays null and prints as empty:
    // 1|N|.
    SelecaoNivel fixo = porColuna(1);
    fixo.colunas = {0, -1};
    fixo.fixos = {QVariant(), QStringLiteral("N")};
    fixo.participa = [](const TabelaMemoria &t, int l) { return t.nulo(l, 1); };

    // The result columns are entity, code and sum, matching the two entries of colunas followed by
    // the summed value. The selections are given in union order, which settles ties: under A, the
    // line from C1 comes before those from C2.
    const TabelaMemoria r = CodigosReceita::uniaoDeNiveis(
        {passada.campos()[0], passada.campos()[1], passada.campos()[3]}, {porColuna(1), porColuna(2), fixo},
        std::vector<int>(ordem.begin(), ordem.end()));
    QStringList linhas;
    for (int i = 0; i < r.quantidade(); ++i)
        linhas << r.texto(i, 0) + QLatin1Char('|') + r.texto(i, 1) + QLatin1Char('|') + r.texto(i, 2);
    QCOMPARE(linhas, esperadas);
}

// A forecast split by the budgets of its sources: each part rounded to the cent (halves away from zero), the
// last taking the rest, so that the parts add up to the forecast exactly.
void TstCodigosReceita::repartir_data()
{
    // The weights need not add up to the value or to any fixed total, since only their proportion
    // counts. Parts are written with two decimals.
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QStringList>("pesos");
    QTest::addColumn<QStringList>("partes");
    // clang-format off
    QTest::newRow("90000 e 30000 de 120000") << "120000" << QStringList{"90000", "30000"} << QStringList{"90000.00", "30000.00"};
    // 100 divided by 3 rounds to 33.33 twice, and the last part is 100 - 66.66 = 33.34.
    QTest::newRow("três partes iguais: a última leva o centavo") << "100" << QStringList{"1", "1", "1"} << QStringList{"33.33", "33.33", "33.34"};
    // Half of 0.05 is 0.025, which rounds up to 0.03, so the last part gets 0.02. Rounding both
    // would give 0.06.
    QTest::newRow("metade de centavo para longe do zero") << "0.05" << QStringList{"1", "1"} << QStringList{"0.03", "0.02"};
    QTest::newRow("negativo") << "-100" << QStringList{"1", "2"} << QStringList{"-33.33", "-66.67"};
    // A proportion cannot be taken from weights that add up to zero, so the value is divided by
    // the number of parts, with the rest again going to the last.
    QTest::newRow("pesos que somam zero: partes iguais") << "10" << QStringList{"0", "0", "0"} << QStringList{"3.33", "3.33", "3.34"};
    // The weights add up to 10, so each part equals its weight. A negative weight is not
    // discarded: it gives a negative part.
    QTest::newRow("peso negativo") << "10" << QStringList{"5", "-5", "10"} << QStringList{"5.00", "-5.00", "10.00"};
    // A single part is also the last one, so it takes the whole value and its weight makes no
    // difference.
    QTest::newRow("uma parte leva tudo") << "714.29" << QStringList{"1400"} << QStringList{"714.29"};
    // The weights add up to the value itself, so each part must equal its weight to the cent, with
    // fifteen significant digits in the total.
    QTest::newRow("valores grandes") << "9999999999999.99" << QStringList{"3333333333333.33", "6666666666666.66"} << QStringList{"3333333333333.33", "6666666666666.66"};
    // clang-format on
}

void TstCodigosReceita::repartir()
{
    QFETCH(QString, valor);
    QFETCH(QStringList, pesos);
    QFETCH(QStringList, partes);
    QList<Decimal> p;
    for (const QString &x : pesos)
        p << Decimal::deTexto(x);
    QStringList obtidas;
    // The sum is checked as well as the parts, so a new row whose expected parts do not add up to
    // the value fails even when they match what the function returns.
    Decimal soma;
    for (const Decimal &d : CodigosReceita::repartir(Decimal::deTexto(valor), p)) {
        obtidas << d.paraTexto(2);
        soma += d;
    }
    QCOMPARE(obtidas, partes);
    // Both sides are written with two decimals, so 120000 and 120000.00 compare as equal texts.
    QCOMPARE(soma.paraTexto(2), Decimal::deTexto(valor).paraTexto(2));
}

QTEST_GUILESS_MAIN(TstCodigosReceita)
#include "tst_codigosreceita.moc"
