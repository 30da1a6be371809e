// AGENCIA.XML, BANCO_NAO_OFICIAL.XML, CONTA_BANCARIA.XML e CONTA_BANCARIA_INATIVA.XML: os layouts, as contas
// de cada carga (abertas no mês, até 1º de janeiro no planejamento, encerradas no mês), o caixa fora, a
// agência pela regra dos zeros, os bancos fora da tabela do Tribunal, os campos vazios, e os códigos sem
// tela.
#include "Bancos.h"
#include "BancosTeste.h"

#include <QTest>

namespace
{

// Every data-driven test here works the same way: an X_data() slot lists rows of inserts and
// expectations, and X() hands a file name and its generator function to rodarBancos(). layouts()
// and semTela() build their own ExecutorGerador instead. The records that conta() builds set just
// the columns a row cares about, so a value such as bank 001 or agency 1234 in an expected line
// that the row does not set is a default of the fixture.
class TstBancos : public QObject
{
    Q_OBJECT

  private slots:
    void layouts();
    // Qt Test pairs a slot with its _data twin by name: agencia_data() runs once, then agencia()
    // once for each row. Renaming one without the other cuts the test off from its rows.
    void agencia_data();
    void agencia() { rodarBancos(QStringLiteral("AGENCIA.XML"), AGENCIA); }
    void bancoNaoOficial_data();
    void bancoNaoOficial() { rodarBancos(QStringLiteral("BANCO_NAO_OFICIAL.XML"), BANCO_NAO_OFICIAL); }
    void contaBancaria_data();
    void contaBancaria() { rodarBancos(QStringLiteral("CONTA_BANCARIA.XML"), CONTA_BANCARIA); }
    void contaBancariaInativa_data();
    void contaBancariaInativa()
    {
        rodarBancos(QStringLiteral("CONTA_BANCARIA_INATIVA.XML"), CONTA_BANCARIA_INATIVA);
    }
    void semTela();
};

// Registers the generators once, then checks both things the call fills: the data object, asked
// for layouts by file name, and the registry, asked for generators by method name, without the
// .XML ending.
void TstBancos::layouts()
{
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroGeradores registro;
    registrarGeradoresContabilReceita(e.dados(), registro);
    // Each string is name:type:width, in the order of the file's fields, and the comparison is
    // exact, letter case included. The widths tie in with the data rows below: AGN_Codigo:S:10 is
    // the ten characters of 0000012345, CCBCO_Numero:S:16 the sixteen of 00000000012345-6.
    const QList<std::pair<QString, QStringList>> esperados{
        {"AGENCIA.XML", {"BCO_Codigo:S:3", "AGN_Codigo:S:10", "AGN_Nome:S:50"}},
        {"BANCO_NAO_OFICIAL.XML", {"BCONOF_Codigo:S:3", "LEI_Numero:S:10"}},
        {"CONTA_BANCARIA.XML",
         {"BCO_Codigo:S:3", "AGN_Codigo:S:10", "CCBCO_Numero:S:16", "CCBCO_Tipo:S:1",
          "CCBCO_DataAbertura:S:10", "CG_Identificacao:S:20", "CB_ContaUG:S:1", "CCBCO_NaturezaRecurso:I:0",
          "ECTCE_Codigo:S:11"}},
        {"CONTA_BANCARIA_INATIVA.XML",
         {"BCO_Codigo:S:3", "AGN_Codigo:S:10", "CCBCO_Numero:S:16", "CCBCO_Tipo:S:1",
          "CCBCOI_DataInativacao:S:10", "CCBCOI_MotivoInativacao:S:120"}},
    };
    for (const auto &[arquivo, campos] : esperados) {
        QCOMPARE(TextosGerador::descreverLayout(e.dados().layout(arquivo)), campos);
        QCOMPARE(colunasSemCorte(e.dados(), arquivo), QStringList());
    }
    for (const char *metodo : {"AGENCIA", "BANCO_NAO_OFICIAL", "CONTA_BANCARIA", "CONTA_BANCARIA_INATIVA"})
        QVERIFY(registro.vinculado(QLatin1String(metodo)));
}

// An expected line is bank|agency|name. In the first row A1 and A2 share 001 and 1234 and give one
// line, while bank 000 (A3) and agency 9999 (A4) give no line and no log entry.
void TstBancos::agencia_data()
{
    // The columns must exist before the first newRow(). Values are then streamed in this order:
    // load, records to insert, expected lines, expected log entries, and a flag that is true in
    // the rows expecting lines without an ERRO entry.
    colunasBancos();
    // clang-format off
    QTest::newRow("mensal: duas contas numa agência, banco 000 e agência fora da tabela") << "mensal"
        << QStringList{conta("A1", "1-1", "DTLAN=2017-01-05"), conta("A2", "2-2", "DTLAN=2017-01-10"), conta("A3", "3-3", "DTLAN=2017-01-10;BANCO=000"), conta("A4", "4-4", "DTLAN=2017-01-10;AGENCIA=9999")}
        << QStringList{"001|1234|CENTRO"} << QStringList{} << true;
    // The accounts that must stay out use banks 104 and 237, so one let in by mistake would show
    // up as an extra line instead of merging into 001|1234.
    QTest::newRow("mensal: 1º de janeiro entra, outro mês e outra entidade não") << "mensal"
        << QStringList{conta("A1", "1-1", "DTLAN=2017-01-01"), conta("A2", "2-2", "DTLAN=2017-02-01;BANCO=104"), conta("A3", "3-3", "DTLAN=2017-01-10;BANCO=237;EMPRESA=2")}
        << QStringList{"001|1234|CENTRO"} << QStringList{} << true;
    // The planning cut-off includes 1 January itself: A1 goes in, and A2, opened one day later,
    // does not.
    QTest::newRow("planejamento: contas abertas até 1º de janeiro") << "planejamento"
        << QStringList{conta("A1", "1-1", "DTLAN=2017-01-01"), conta("A2", "2-2", "DTLAN=2017-01-02;BANCO=104")}
        << QStringList{"001|1234|CENTRO"} << QStringList{} << true;
    // With the zeros option the hyphen goes and the code is padded to ten: 1234-5 becomes 12345,
    // then 0000012345. The name NORTE is still found under the code as registered.
    QTest::newRow("zeros à esquerda na agência") << "mensal zeros"
        << QStringList{"AGENCIA|AGENCIA=1234-5;NOMEAGENCIA=NORTE", conta("A1", "1-1", "DTLAN=2017-01-05;AGENCIA=1234-5")}
        << QStringList{"001|0000012345|NORTE"} << QStringList{} << true;
    // An ERRO entry does not remove the line: 999|1234|CENTRO is still expected, and just the flag
    // turns false. A log entry reads kind|line|message|where to correct.
    QTest::newRow("banco fora da tabela do Tribunal") << "mensal"
        << QStringList{conta("A1", "1-1", "DTLAN=2017-01-05;BANCO=999")}
        << QStringList{"999|1234|CENTRO"} << QStringList{"ERRO|1|Codigo do Banco não encontrado nas Tabela de Bancos do Aplic - Agência:1234|" + RESOLVER_CONTA_CORRENTE} << false;
    // The blank codes are a single space, kept as such in the output. The extra AGENCIA record
    // with the same blank code is needed because an agency missing from the register gives no
    // line, as A4 shows in the first row.
    QTest::newRow("banco e agência em branco") << "mensal"
        << QStringList{"AGENCIA|AGENCIA= ;NOMEAGENCIA=SEM CODIGO", conta("A1", "1-1", "DTLAN=2017-01-05;BANCO= ;AGENCIA= ")}
        << QStringList{" | |SEM CODIGO"} << QStringList{"ERRO|1|Codigo do Banco não pode ser vazio|" + RESOLVER_CONTA_CORRENTE, "ERRO|1|Codigo do Agência não pode ser vazio|" + RESOLVER_CONTA_CORRENTE} << false;
    // Without DTLAN the account does not count as opened in the month. The flag is false although
    // the log is empty, because there are no lines.
    QTest::newRow("sem contas novas: nada") << "mensal"
        << QStringList{conta("A1", "1-1")} << QStringList{} << QStringList{} << false;
    // The agency register has no key: a number there twice is one row, the first name, with a warning.
    QTest::newRow("agência cadastrada com dois nomes: uma linha") << "mensal"
        << QStringList{"AGENCIA|AGENCIA=1234;NOMEAGENCIA=BAIRRO", conta("A1", "1-1", "DTLAN=2017-01-05"), conta("A2", "2-2", "DTLAN=2017-01-10;BANCO=104")}
        << QStringList{"001|1234|BAIRRO", "104|1234|BAIRRO"} << QStringList{"ADVERTENCIA|1|Agência 1234 cadastrada com mais de um nome (BAIRRO; CENTRO): vai no arquivo BAIRRO|" + RESOLVER_CONTA_CORRENTE} << true;
    QTest::newRow("agência cadastrada duas vezes com o mesmo nome: uma linha, sem advertência") << "mensal"
        << QStringList{"AGENCIA|AGENCIA=1234;NOMEAGENCIA=CENTRO", conta("A1", "1-1", "DTLAN=2017-01-05")}
        << QStringList{"001|1234|CENTRO"} << QStringList{} << true;
    // clang-format on
}

// The law number is padded to five digits, joined to the year and cut at ten characters: 12 and
// 2016 give 00012/2016. The first row keeps month 01 of entity 1, leaving out 748 (month 00) and
// 237 (entity 2).
void TstBancos::bancoNaoOficial_data()
{
    colunasBancos();
    const QString oficial = QStringLiteral("Módulo TCE/MT > Lançamento Manual > 1 Bancos não Oficiais");
    // clang-format off
    QTest::newRow("mensal: o mês da carga e a entidade") << "mensal"
        << QStringList{"TCEMT_BCONOF|MESANO=01/2017;CODIGO_BANCO=756;LEI_NUMERO=12;ANOLEI=2016;EMPRESA=1", "TCEMT_BCONOF|MESANO=00/2017;CODIGO_BANCO=748;LEI_NUMERO=13;ANOLEI=2016;EMPRESA=1", "TCEMT_BCONOF|MESANO=01/2017;CODIGO_BANCO=237;LEI_NUMERO=14;ANOLEI=2016;EMPRESA=2"}
        << QStringList{"756|00012/2016"} << QStringList{} << true;
    // The same two records as in the monthly load give the opposite choice: planning reads month
    // 00, so 748 goes in and 756 stays out.
    QTest::newRow("planejamento: mês 00") << "planejamento"
        << QStringList{"TCEMT_BCONOF|MESANO=01/2017;CODIGO_BANCO=756;LEI_NUMERO=12;ANOLEI=2016;EMPRESA=1", "TCEMT_BCONOF|MESANO=00/2017;CODIGO_BANCO=748;LEI_NUMERO=13;ANOLEI=2016;EMPRESA=1"}
        << QStringList{"748|00013/2016"} << QStringList{} << true;
    // An official bank (001) and an unknown one (999) get the same message, each with its own line
    // number. 123456/2016 has eleven characters and loses the last one: 123456/201.
    QTest::newRow("banco oficial e banco desconhecido") << "mensal"
        << QStringList{"TCEMT_BCONOF|MESANO=01/2017;CODIGO_BANCO=001;LEI_NUMERO=12;ANOLEI=2016;EMPRESA=1", "TCEMT_BCONOF|MESANO=01/2017;CODIGO_BANCO=999;LEI_NUMERO=123456;ANOLEI=2016;EMPRESA=1"}
        << QStringList{"001|00012/2016", "999|123456/201"}
        << QStringList{"ERRO|1|Codigo do Banco (001) não encontrado nas Tabela de Bancos não Oficial do Aplic|" + oficial, "ERRO|2|Codigo do Banco (999) não encontrado nas Tabela de Bancos não Oficial do Aplic|" + oficial} << false;
    // clang-format on
}

// Expected lines follow the layout checked in layouts(). In the first row the Tribunal account
// 11112010102 gives nature 7, the same pair TstCodigosBancarios checks, and the CNPJ comes out
// with its mask.
void TstBancos::contaBancaria_data()
{
    colunasBancos();
    // The suffix goes after the message for an empty field, but after the place to correct for a
    // bank outside the table.
    const QString naConta = QStringLiteral(" (Conta: 12345-6)");
    // clang-format off
    QTest::newRow("aberta no mês, com o CNPJ da entidade") << "mensal"
        << QStringList{conta("C1", "12345-6", "DTLAN=2017-01-05;BALCO_TCE=11112010102")}
        << QStringList{"001|1234|12345-6|1|05/01/2017|11.222.333/0001-81|S|7|11112010102"} << QStringList{} << true;
    // Each account fails one condition: CX is a cash account by its BALCO prefix 3111, C2 was
    // opened in February, C3 belongs to entity 2, and C4 has a closing date in the month but no
    // opening date in it.
    QTest::newRow("caixa, outro mês e outra entidade fora; encerrada no mês só se aberta nele") << "mensal"
        << QStringList{conta("CX", "1", "DTLAN=2017-01-05;BALCO=311110100"), conta("C2", "2", "DTLAN=2017-02-05"), conta("C3", "3", "DTLAN=2017-01-05;EMPRESA=2"), conta("C4", "4", "DATA_ENCERRA=2017-01-20")}
        << QStringList{} << QStringList{} << false;
    // The agency loses its hyphen before padding, but the account keeps it: 12345-6 becomes
    // 00000000012345-6. Emptying CLASSPI changes the type from 1 to 3, and emptying BALCO_TCE
    // gives nature 5 and an empty last field.
    QTest::newRow("zeros à esquerda: agência e conta") << "mensal zeros"
        << QStringList{conta("C1", "12345-6", "DTLAN=2017-01-05;AGENCIA=1234-5;CLASSPI=;BALCO_TCE=")}
        << QStringList{"001|0000012345|00000000012345-6|3|05/01/2017|11.222.333/0001-81|S|5|"} << QStringList{} << true;
    QTest::newRow("CNPJ, banco e agência vazios, um erro de cada com a conta") << "mensal"
        << QStringList{"UPDATE TABEMPRESA SET CGC = NULL WHERE EMPRESA = 1", conta("C1", "12345-6", "DTLAN=2017-01-05;BANCO= ;AGENCIA= ")}
        << QStringList{" | |12345-6|1|05/01/2017||S|5|11111190201"}
        << QStringList{"ERRO|1|CNPJ da Entidade não pode ser vazio" + naConta + "|" + RESOLVER_CONTA_CORRENTE, "ERRO|1|Codigo do Banco não pode ser vazio" + naConta + "|" + RESOLVER_CONTA_CORRENTE, "ERRO|1|Codigo do Agência não pode ser vazio" + naConta + "|" + RESOLVER_CONTA_CORRENTE} << false;
    QTest::newRow("banco fora da tabela: a conta no onde corrigir") << "mensal"
        << QStringList{conta("C1", "12345-6", "DTLAN=2017-01-05;BANCO=999")}
        << QStringList{"999|1234|12345-6|1|05/01/2017|11.222.333/0001-81|S|5|11111190201"}
        << QStringList{"ERRO|1|Codigo do Banco não encontrado nas Tabela de Bancos do Aplic|" + RESOLVER_CONTA_CORRENTE + naConta} << false;
    // clang-format on
}

// The closing date decides here, not the opening date. C2 closes in February, CX is a cash account
// and C4 belongs to entity 2, so C1 alone remains, with the fixed reason CONTA DESATIVADA.
void TstBancos::contaBancariaInativa_data()
{
    colunasBancos();
    // clang-format off
    QTest::newRow("encerrada no mês") << "mensal"
        << QStringList{conta("C1", "12345-6", "DATA_ENCERRA=2017-01-20"), conta("C2", "2", "DATA_ENCERRA=2017-02-20"), conta("CX", "3", "DATA_ENCERRA=2017-01-20;BALCO=311110100"), conta("C4", "4", "DATA_ENCERRA=2017-01-20;EMPRESA=2")}
        << QStringList{"001|1234|12345-6|1|20/01/2017|CONTA DESATIVADA"} << QStringList{} << true;
    // Unlike CONTA_BANCARIA.XML, the unknown bank's entry does not name the account at all, while
    // the empty agency's entry still carries it after the message.
    QTest::newRow("banco fora da tabela: onde corrigir sem a conta") << "mensal"
        << QStringList{conta("C1", "12345-6", "DATA_ENCERRA=2017-01-20;BANCO=999;AGENCIA= ")}
        << QStringList{"999| |12345-6|1|20/01/2017|CONTA DESATIVADA"}
        << QStringList{"ERRO|1|Codigo do Banco não encontrado nas Tabela de Bancos do Aplic|" + RESOLVER_CONTA_CORRENTE, "ERRO|1|Codigo do Agência não pode ser vazio (Conta: 12345-6)|" + RESOLVER_CONTA_CORRENTE} << false;
    // clang-format on
}

// Sem tela: as entradas levam os códigos de cada arquivo e "Código" acentuado.
void TstBancos::semTela()
{
    ExecutorGerador e(PoliticaGeracao::semTela());
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    // The && stops at the first failure, so nothing is inserted into a fixture that was not
    // prepared, and erro() reports whichever step failed.
    QVERIFY2(prepararBancos(e) &&
                 inserirTabelas(
                     e, {conta("A1", "1-1", "DTLAN=2017-01-05;BANCO=999"),
                         "TCEMT_BCONOF|MESANO=01/2017;CODIGO_BANCO=001;LEI_NUMERO=12;ANOLEI=2016;EMPRESA=1"}),
             qPrintable(e.erro()));
    // The three generators share one executor, and the log read below holds the entries of all of
    // them in the order they ran. Changing the order of the calls changes the expected list.
    e.rodar(QStringLiteral("AGENCIA.XML"), AGENCIA);
    e.rodar(QStringLiteral("BANCO_NAO_OFICIAL.XML"), BANCO_NAO_OFICIAL);
    e.rodar(QStringLiteral("CONTA_BANCARIA.XML"), CONTA_BANCARIA);
    QStringList codigos;
    for (int i = 0; i < e.tabelaLog().quantidade(); ++i)
        codigos << e.tabelaLog().texto(i, QStringLiteral("erro")) + QLatin1Char('|') +
                       e.tabelaLog().texto(i, QStringLiteral("problema"));
    // Account A1 with bank 999 causes both the AGENCIA and the CONTA_BANCARIA entry. The codes are
    // compared as text, so the number of digits matters: 0002 in one file, 00003 in the other.
    QCOMPARE(codigos,
             QStringList(
                 {"AGENCIA.0002|Código do Banco não encontrado nas Tabela de Bancos do Aplic - Agência:1234",
                  "BANCO_NAO_OFICIAL.0001|Código do Banco (001) não encontrado nas Tabela de Bancos não "
                  "Oficial do Aplic",
                  "CONTA_BANCARIA.00003|Código do Banco não encontrado nas Tabela de Bancos do Aplic"}));
}

} // namespace

QTEST_GUILESS_MAIN(TstBancos)
#include "tst_bancos.moc"
