// LEI.XML e LEI_ALTERADA.XML: as leis da TCEMT_LEI por tipo de carga e entidade, os valores gravados, as
// conferências (natureza repetida, datas, veículo, natureza que não é número, PDF da lei) e a execução
// sem tela com as mensagens codificadas.
#include "ExecutorGerador.h"
#include "FixturaOrcamento.h"
#include "Leis.h"
#include "RegistroGeradores.h"
#include "TextosGerador.h"
#include "TiposCarga.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

using Leis = QList<QVariantList>;

// The leading digit is what reaches the record: "3 - MUNICIPAL" is expected as 3 and "1 - FEDERAL"
// as 1. The sphere also decides how much of a law is reported, since federal rows leave the
// nature, dates, PDF and vehicle null.
const QString MUNICIPAL = QStringLiteral("3 - MUNICIPAL");
const QString FEDERAL = QStringLiteral("1 - FEDERAL");
using TextosGerador::NULO;

// Uma lei da TCEMT_LEI: empresa, número, ano, esfera, natureza, aprovação, altera, publicação, veículo,
// cadastro, número e ano da lei alterada, tipo da alteração.
QVariantList linhaLei(int empresa, int numero, int ano, const QString &esfera, const QVariant &natureza,
                      const QDate &aprovacao, const QString &altera, const QDate &publicacao,
                      const QVariant &veiculo, const QDate &cadastro, const QVariant &numeroAlt = {},
                      const QVariant &anoAlt = {}, const QVariant &tipoAlt = {})
{
    // An invalid QDate becomes a null variant that keeps the date type, so the insert binds NULL
    // for a date column. Cases pass QDate() to mean a date that was not filled in.
    auto data = [](const QDate &d) {
        return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
    };
    // These thirteen values are bound by position, so their order must stay equal to the column
    // list of the insert in prepararBanco.
    return {empresa, numero,         ano,       esfera, natureza, data(aprovacao), altera, data(publicacao),
            veiculo, data(cadastro), numeroAlt, anoAlt, tipoAlt};
}

using fixtura::jan;

// Uma lei municipal completa de janeiro.
QVariantList municipal(int empresa, int numero, const QVariant &natureza = QStringLiteral("05"))
{
    // Approval on the 5th and publication on the 6th differ on purpose of the checks: swapped
    // fields would show as 06/01/2017 before 05/01/2017. The registration date is also in January,
    // so the law fits monthly and planning loads alike.
    return linhaLei(empresa, numero, 2017, MUNICIPAL, natureza, jan(5), QStringLiteral("N"), jan(6),
                    QStringLiteral("DIÁRIO OFICIAL"), jan(5));
}

// Replaces the whole content of TCEMT_LEI with the given laws.
void prepararBanco(ExecutorGerador &e, const QList<QVariantList> &leis)
{
    // The executor's database already holds demonstration laws, the ones dadosDemonstracao reads;
    // left in place, they would mix with the rows of a case. With an empty list the table simply
    // stays empty, which leiSemTela uses.
    QVERIFY2(e.executar(QStringLiteral("DELETE FROM TCEMT_LEI")), qPrintable(e.erro()));
    for (const QVariantList &l : leis) {
        QVERIFY2(e.executar(
                     QStringLiteral("INSERT INTO TCEMT_LEI (EMPRESA, LEI_NUMERO, LEI_ANO, ESFERA, NATUREZA, "
                                    "DATAAPROVACAO, LEI_ALTERA, LEI_DATAPUBLICACAO, LEI_VEICCOMUNICACAO, "
                                    "DATACADASTRO, LEI_NUMEROALT, LEI_ANOALT, LEI_TIPOALTERA) VALUES "
                                    "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     l),
                 qPrintable(e.erro()));
    }
}

// Sets the entity and, for a load other than the monthly one, the load type. Entity "0" stands for
// all entities in the planning cases.
void configurarCarga(ExecutorGerador &e, int tipo, const QString &entidade)
{
    ContextoGeracao &c = e.contexto();
    definirEntidade(c, entidade.toInt());
    // A monthly load keeps the executor's initial context, which the expected rows show to be
    // January 2017, as in LEI_201701_00001.PDF.
    if (tipo != CargaMensal) {
        definirCarga(c, {.tipo = tipo});
    }
}

using TextosGerador::linhas;

// O log como "STATUS|REGISTRO|DESCRICAO|RESOLVER", com a pasta da carga trocada por "%PASTA%".
QStringList textoLogLeis(const QList<EntradaLog> &log, const QString &pasta)
{
    QStringList r;
    for (const EntradaLog &l : log) {
        QString descricao = l.descricao;
        // The folder belongs to the run, so it is swapped for a fixed marker and the expected
        // texts can be constants.
        descricao.replace(pasta, QStringLiteral("%PASTA%"));
        // Description and resolver go into one arg call, which fills both markers in a single
        // pass; a "%4" inside a description would therefore stay as text instead of being replaced
        // by the resolver.
        r << QStringLiteral("%1|%2|%3|%4").arg(l.status).arg(l.registro).arg(descricao, l.resolver);
    }
    return r;
}

// Builds the expected warning for a municipal law whose PDF is not in the load folder, in the
// layout of textoLogLeis.
QString pdfAusente(int registro, const QString &mes, const QString &numero)
{
    // The record number is used twice, plain and padded to five digits: record 2, month "01" and
    // law "11" give "ADVERTENCIA|2|" and LEI_201701_00002.PDF. "%PASTA%" survives the arg calls
    // because no digit follows its percent signs. The three spaces before the law number are part
    // of the compared text.
    return QStringLiteral("ADVERTENCIA|%1|Arquivo %PASTA%LEI_2017%2_%3.PDF referente a Lei n.º   %4 não "
                          "encontrado|")
        .arg(registro)
        .arg(mes, QString::number(registro).rightJustified(5, QLatin1Char('0')), numero);
}

// Keeps the registration of the law generators for one test. It must be a named local declared
// after the executor, so that it lives through the runs and is destroyed before the executor whose
// data it was given.
class RegistroLeis
{
  public:
    // m_registro is already constructed when this body runs, since members are initialised before
    // the constructor body.
    explicit RegistroLeis(ExecutorGerador &e) { registrarGeradoresLeis(e.dados(), m_registro); }

  private:
    RegistroGeradores m_registro;
};

// lei and leiAlterada are driven by their _data slots; the others run once. Apart from layouts,
// which only inspects the definitions, and dadosDemonstracao, which keeps the rows already in the
// database, the tests first replace the laws through prepararBanco.
class TstLeis : public QObject
{
    Q_OBJECT

  private slots:
    void layouts();
    void lei_data();
    void lei();
    void pdfPresenteSemCaixa();
    void leiSemTela();
    void leiAlterada_data();
    void leiAlterada();
    void dadosDemonstracao();
};

void TstLeis::layouts()
{
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    // A local registry is used instead of RegistroLeis because the test has to query it, and that
    // class keeps its registry private.
    RegistroGeradores registro;
    registrarGeradoresLeis(e.dados(), registro);
    // Generators are looked up by name without the extension, while the layouts below are
    // requested with ".XML".
    QVERIFY(registro.vinculado(QStringLiteral("LEI")));
    QVERIFY(registro.vinculado(QStringLiteral("LEI_ALTERADA")));

    // Each entry reads name:type:size. The sizes fit the generated values exactly: "00007/2017"
    // has 10 characters and "LEI_201701_00001.PDF" has 20, so a longer sequence or prefix would no
    // longer fit.
    QCOMPARE(descreverLayout(e.dados(), QStringLiteral("LEI.XML")),
             QStringList({"LEI_Numero:S:10", "LEI_EsferaOrigem:S:1", "LEI_Natureza:I:0",
                          "LEI_DataAprovacao:S:10", "LEI_Altera:S:1", "LEI_NomeArqPDF:S:20",
                          "LEI_DataPublicacao:S:10", "LEI_VeicComunicacao:S:255"}));
    QCOMPARE(descreverLayout(e.dados(), QStringLiteral("LEI_ALTERADA.XML")),
             QStringList({"Lei_Numero:S:10", "Lei_NumeroAltera:S:10", "Lei_Tipo:S:1"}));
    for (const char *arquivo : {"LEI.XML", "LEI_ALTERADA.XML"})
        QCOMPARE(colunasSemCorte(e.dados(), QString::fromLatin1(arquivo)), QStringList());
}

void TstLeis::lei_data()
{
    // The order of these columns is the order of the values streamed into each row below; lei
    // fetches them by name.
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("entidade");
    QTest::addColumn<Leis>("leis");
    QTest::addColumn<QStringList>("registros");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<bool>("gravado");

    // O log guarda os textos sem os brancos finais (campos de largura fixa).
    const QString dupResolver = QStringLiteral("Configurações > 01.00 LEI > Natureza da Lei");

    // Nature "05-LOA" becomes 5: the part from the dash on is dropped and the leading zero
    // disappears with the conversion to a number. Law 7 is padded to 00007/2017. The missing PDF
    // is only a warning, so the file is still written.
    QTest::newRow("municipal completa, natureza com traço")
        << int(CargaMensal) << "1"
        << Leis{linhaLei(1, 7, 2017, MUNICIPAL, "05-LOA", jan(5), "S", jan(6), "DIÁRIO OFICIAL", jan(5))}
        << QStringList{"00007/2017|3|5|05/01/2017|S|LEI_201701_00001.PDF|06/01/2017|DIÁRIO OFICIAL"}
        << QStringList{pdfAusente(1, "01", "7")} << true;

    // The approval date is filled in and still comes out null, and altera "X" becomes N. The
    // missing publication and vehicle raise no error, and no PDF is looked for.
    QTest::newRow("federal: só número, esfera e altera")
        << int(CargaMensal) << "1"
        << Leis{linhaLei(1, 13303, 2017, FEDERAL, "01", jan(10), "X", QDate(), QVariant(), jan(12))}
        << QStringList{"13303/2017|1|<nulo>|<nulo>|N|<nulo>|<nulo>|<nulo>"} << QStringList{} << true;

    // The approval date decides the monthly selection, not the registration date: law 1 is
    // registered in January and left out, law 4 is registered in March and kept. The excluded laws
    // take no sequence number, hence record 1 and PDF 00001.
    QTest::newRow("mensal: aprovação no mês, da entidade")
        << int(CargaMensal) << "1"
        << Leis{
               // cadastrada em janeiro, aprovada em dezembro: fora
               linhaLei(1, 1, 2016, MUNICIPAL, "05", QDate(2016, 12, 20), "N", jan(2), "D.O.", jan(3)),
               // aprovada em fevereiro: fora
               linhaLei(1, 2, 2017, MUNICIPAL, "05", QDate(2017, 2, 1), "N", jan(2), "D.O.", jan(3)),
               // outra entidade: fora
               municipal(2, 3),
               // cadastrada em março, aprovada em janeiro: dentro, segunda linha da consulta
               linhaLei(1, 4, 2017, MUNICIPAL, "07", jan(30), "N", jan(31), "D.O.", QDate(2017, 3, 1)),
           }
        << QStringList{"00004/2017|3|7|30/01/2017|N|LEI_201701_00001.PDF|31/01/2017|D.O."}
        << QStringList{pdfAusente(1, "01", "4")} << true;

    // The PDF sequence follows the record, not the law number: law 11 is the second row and gets
    // 00002.
    QTest::newRow("segunda linha nomeia o segundo PDF")
        << int(CargaMensal) << "1" << Leis{municipal(1, 10), municipal(1, 11, "06")}
        << QStringList{"00010/2017|3|5|05/01/2017|N|LEI_201701_00001.PDF|06/01/2017|DIÁRIO OFICIAL",
                       "00011/2017|3|6|05/01/2017|N|LEI_201701_00002.PDF|06/01/2017|DIÁRIO OFICIAL"}
        << QStringList{pdfAusente(1, "01", "10"), pdfAusente(2, "01", "11")} << true;

    // A null publication date is written as 00/00/0000 and a null vehicle as empty text. Each one
    // logs an ERRO, ahead of the PDF warning, and it is the errors that stop the file, since the
    // warning alone does not.
    QTest::newRow("sem publicação nem veículo")
        << int(CargaMensal) << "1"
        << Leis{linhaLei(1, 8, 2017, MUNICIPAL, "05", jan(5), "N", QDate(), QVariant(), jan(5))}
        << QStringList{"00008/2017|3|5|05/01/2017|N|LEI_201701_00001.PDF|00/00/0000|"}
        << QStringList{"ERRO|1|Data da Publicação da Lei n.º 8 não informado|Configurações > 01.00 LEI > "
                       "Data da "
                       "Publicação",
                       "ERRO|1|Veiculo de Comunicação n.º 8 não informado|Configurações > 01.00 LEI > Local "
                       "da "
                       "Publicação",
                       pdfAusente(1, "01", "8")}
        << false;

    // "XX" and a null nature are treated alike: the field is null and the record gets an error.
    // The nature error comes after the PDF warning of the same record, and this order is compared.
    QTest::newRow("natureza que não é número")
        << int(CargaMensal) << "1" << Leis{municipal(1, 9, "XX"), municipal(1, 12, QVariant())}
        << QStringList{"00009/2017|3|<nulo>|05/01/2017|N|LEI_201701_00001.PDF|06/01/2017|DIÁRIO OFICIAL",
                       "00012/2017|3|<nulo>|05/01/2017|N|LEI_201701_00002.PDF|06/01/2017|DIÁRIO OFICIAL"}
        << QStringList{pdfAusente(1, "01", "9"),
                       "ERRO|1|Natureza da Lei n.º 9 inválida|Configurações > 01.00 LEI > Natureza da Lei",
                       pdfAusente(2, "01", "12"),
                       "ERRO|2|Natureza da Lei n.º 12 inválida|Configurações > 01.00 LEI > Natureza da Lei"}
        << false;

    // The only law belongs to entity 2. An empty monthly load is silent, unlike the planning load
    // without laws, which logs an error.
    QTest::newRow("mensal sem leis: nada gravado, nada no log")
        << int(CargaMensal) << "1" << Leis{municipal(2, 1)} << QStringList{} << QStringList{} << false;

    // Carga de planejamento: leis cadastradas em janeiro do exercício.
    QTest::newRow("planejamento: natureza repetida na entidade")
        << int(PecasPlanejamento) << "1"
        << Leis{linhaLei(1, 1, 2017, FEDERAL, "05", jan(2), "N", QDate(), QVariant(), jan(3)),
                linhaLei(1, 2, 2017, FEDERAL, "05", QDate(2016, 12, 1), "N", QDate(), QVariant(), jan(4)),
                linhaLei(1, 3, 2017, FEDERAL, "05", jan(2), "N", QDate(), QVariant(), QDate(2017, 2, 1))}
        << QStringList{"00001/2017|1|<nulo>|<nulo>|N|<nulo>|<nulo>|<nulo>",
                       "00002/2017|1|<nulo>|<nulo>|N|<nulo>|<nulo>|<nulo>"}
        << QStringList{"ERRO|0|Existe mais de uma Lei com essa natureza ('05') em seus Registros. '2' "
                       "Registros "
                       "Duplicados, verifique!|" +
                       dupResolver}
        << false;

    // The duplicate check looks only at the chosen entity, so the law of entity 2 neither counts
    // nor appears.
    QTest::newRow("planejamento: mesma natureza em duas entidades não repete")
        << int(PecasPlanejamento) << "1"
        << Leis{linhaLei(1, 1, 2017, FEDERAL, "05", jan(2), "N", QDate(), QVariant(), jan(3)),
                linhaLei(2, 2, 2017, FEDERAL, "05", jan(2), "N", QDate(), QVariant(), jan(3))}
        << QStringList{"00001/2017|1|<nulo>|<nulo>|N|<nulo>|<nulo>|<nulo>"} << QStringList{} << true;

    // The same two laws as in the previous case, but entity 0 removes the entity filter: both are
    // listed, nature 05 now counts '2' times and the file is not written.
    QTest::newRow("planejamento, entidade 0: todas as entidades")
        << int(PecasPlanejamento) << "0"
        << Leis{linhaLei(1, 1, 2017, FEDERAL, "05", jan(2), "N", QDate(), QVariant(), jan(3)),
                linhaLei(2, 2, 2017, FEDERAL, "05", jan(2), "N", QDate(), QVariant(), jan(3))}
        << QStringList{"00001/2017|1|<nulo>|<nulo>|N|<nulo>|<nulo>|<nulo>",
                       "00002/2017|1|<nulo>|<nulo>|N|<nulo>|<nulo>|<nulo>"}
        << QStringList{"ERRO|0|Existe mais de uma Lei com essa natureza ('05') em seus Registros. '2' "
                       "Registros "
                       "Duplicados, verifique!|" +
                       dupResolver}
        << false;

    // The law was approved on 2 January but registered in February. Planning loads select by
    // registration date, so nothing is found and the absence itself is an error.
    QTest::newRow("planejamento sem lei de janeiro")
        << int(PecasPlanejamento) << "1"
        << Leis{linhaLei(1, 1, 2017, FEDERAL, "05", jan(2), "N", QDate(), QVariant(), QDate(2017, 2, 1))}
        << QStringList{}
        << QStringList{"ERRO|0|Não existe nenhum cadastro de LEI com natureza \"05\", \"06\" ou \"07\" em "
                       "seus "
                       "Registros, verifique!|Configurações > 01.00 LEI > Campo data de Cadastro. Precisa "
                       "estar no "
                       "exercicio atual."}
        << false;

    // A planning load uses month 00 in the PDF name, LEI_201700_00001.PDF, so pdfAusente receives
    // "00" here. The law is selected despite having no approval date, because its registration
    // date is in January.
    QTest::newRow("planejamento: municipal sem aprovação")
        << int(PecasPlanejamento) << "1"
        << Leis{linhaLei(1, 5, 2017, MUNICIPAL, "05", QDate(), "N", jan(6), "D.O.", jan(3))}
        << QStringList{"00005/2017|3|5|00/00/0000|N|LEI_201700_00001.PDF|06/01/2017|D.O."}
        << QStringList{"ERRO|1|Data da Aprovação da Lei n.º 5 não informado|Configurações > 01.00 LEI > Data "
                       "da LEI",
                       pdfAusente(1, "00", "5")}
        << false;
}

// Runs one case against a new executor. The laws and the load must be in place before rodar, which
// reads both.
void TstLeis::lei()
{
    QFETCH(int, tipo);
    QFETCH(QString, entidade);
    QFETCH(Leis, leis);
    QFETCH(QStringList, registros);
    QFETCH(QStringList, log);
    QFETCH(bool, gravado);

    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroLeis reg(e);
    prepararBanco(e, leis);
    configurarCarga(e, tipo, entidade);

    const ResultadoGerador r = e.rodar(QStringLiteral("LEI.XML"), geradorLEI);
    QCOMPARE(linhas(r.registros), registros);
    // The folder text comes from the engine itself, so the replacement in textoLogLeis matches
    // whatever folder this run uses.
    QCOMPARE(textoLogLeis(r.log, e.motor().caminhoExibido(QString())), log);
    QCOMPARE(r.gravado, gravado);
    // When errors stop the file, the built records are still checked through r.registros; the
    // written ones are compared only if there was a file.
    if (gravado)
        QCOMPARE(linhas(r.gravados), registros);
}

// O PDF da lei na pasta da carga, com o nome em outra caixa: nenhuma advertência.
void TstLeis::pdfPresenteSemCaixa()
{
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroLeis reg(e);
    prepararBanco(e, {municipal(1, 7)});
    // QFile::open does not create directories, so the load folder has to exist first.
    QVERIFY(QDir().mkpath(e.pastaCarga()));
    QFile pdf(e.pastaCarga() + QStringLiteral("lei_201701_00001.pdf"));
    QVERIFY(pdf.open(QIODevice::WriteOnly));
    // The file is left empty: its presence is enough to avoid the warning, its content is not
    // checked.
    pdf.close();

    const ResultadoGerador r = e.rodar(QStringLiteral("LEI.XML"), geradorLEI);
    QVERIFY(r.log.isEmpty());
    QVERIFY(r.gravado);
    // The name in the record is the generated upper-case one, not the spelling found on disk.
    QCOMPARE(r.gravados.texto(0, QStringLiteral("LEI_NomeArqPDF")), QStringLiteral("LEI_201701_00001.PDF"));
}

// Sem tela: as mensagens levam código e assunto, o PDF não é procurado e os erros não impedem o arquivo.
void TstLeis::leiSemTela()
{
    ExecutorGerador e(PoliticaGeracao::semTela());
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroLeis reg(e);
    // Law 8 gathers three faults: no publication, no vehicle and a nature whose part before the
    // dash, "X", is not a number. Law 9 is complete, so it must add nothing to the log.
    prepararBanco(e, {linhaLei(1, 8, 2017, MUNICIPAL, "X-", jan(5), "N", QDate(), QVariant(), jan(5)),
                      linhaLei(1, 9, 2017, MUNICIPAL, "05", jan(5), "N", jan(6), "D.O.", jan(5))});

    const ResultadoGerador r = e.rodar(QStringLiteral("LEI.XML"), geradorLEI);
    QStringList codigos;
    const TabelaMemoria &t = e.tabelaLog();
    for (int i = 0; i < t.quantidade(); ++i)
        codigos << t.texto(i, QStringLiteral("erro")) + QLatin1Char('|') +
                       t.texto(i, QStringLiteral("descricao")) + QLatin1Char('|') +
                       t.texto(i, QStringLiteral("tipo")) + QLatin1Char('|') +
                       t.texto(i, QStringLiteral("problema"));
    // Codes 00004 to 00006 follow the order of the checks within a record. Neither law has a PDF,
    // yet no warning is expected.
    QCOMPARE(codigos, QStringList({"LEI.00004|Lei|E|Data da Publicação da Lei n.º 8 não informado",
                                   "LEI.00005|Lei|E|Veiculo de Comunicação n.º 8 não informado",
                                   "LEI.00006|Lei|E|Natureza da Lei n.º 8 inválida"}));
    QVERIFY(r.gravado);
    // Both laws are written, including the one with three errors; with a screen, the same errors
    // would leave gravado false.
    QCOMPARE(r.gravados.quantidade(), 2);

    // Planejamento sem tela: as duas conferências da carga também codificadas.
    e.novaExecucao();
    configurarCarga(e, PecasPlanejamento, QStringLiteral("1"));
    // Two laws of nature 06 registered in January trigger the duplicate check, LEI.00001. The
    // count of 1 also shows that novaExecucao dropped the three earlier entries.
    prepararBanco(e, {linhaLei(1, 1, 2017, FEDERAL, "06", jan(2), "N", QDate(), QVariant(), jan(3)),
                      linhaLei(1, 2, 2017, FEDERAL, "06", jan(2), "N", QDate(), QVariant(), jan(3))});
    e.rodar(QStringLiteral("LEI.XML"), geradorLEI);
    QCOMPARE(e.tabelaLog().quantidade(), 1);
    QCOMPARE(e.tabelaLog().texto(0, QStringLiteral("erro")), QStringLiteral("LEI.00001"));
    // The table is emptied without calling novaExecucao, so the log accumulates: the absence
    // error, LEI.00002, is the second entry, at index 1.
    prepararBanco(e, {});
    e.rodar(QStringLiteral("LEI.XML"), geradorLEI);
    QCOMPARE(e.tabelaLog().quantidade(), 2);
    QCOMPARE(e.tabelaLog().texto(1, QStringLiteral("erro")), QStringLiteral("LEI.00002"));
}

void TstLeis::leiAlterada_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<Leis>("leis");
    QTest::addColumn<QStringList>("registros");

    // Builds a law that alters another one. Approval is fixed in June 2016, outside the load
    // period, so a row can appear only if the selection uses the registration date.
    auto altera = [](int empresa, int numero, const QDate &cadastro, const QVariant &numAlt,
                     const QVariant &anoAlt, const QVariant &tipoAlt) {
        return linhaLei(empresa, numero, 2017, MUNICIPAL, "05", QDate(2016, 6, 1), "S", jan(6), "D.O.",
                        cadastro, numAlt, anoAlt, tipoAlt);
    };
    // The laws that can be altered, 1/2017 and 90/2016. Neither alters anything itself, so the
    // base alone yields no rows.
    const Leis base{municipal(1, 1), linhaLei(1, 90, 2016, MUNICIPAL, "05", QDate(2016, 3, 1), "N",
                                              QDate(2016, 3, 2), "D.O.", QDate(2016, 3, 2))};

    // The altered law comes first in the row and the altering one second. Of the type "ABC" only
    // the first character is kept, as the one-character column requires.
    QTest::newRow("cadastrada no mês, aprovada antes")
        << int(CargaMensal) << (base + Leis{altera(1, 7, jan(20), 1, 2017, "ABC")})
        << QStringList{"00001/2017|00007/2017|A"};
    // The year of the altered law comes from its own column: 90 and 2016 give 00090/2016, beside
    // the altering law 00008/2017.
    QTest::newRow("altera lei de outro ano")
        << int(CargaMensal) << (base + Leis{altera(1, 8, jan(20), 90, 2016, "2")})
        << QStringList{"00090/2016|00008/2017|2"};
    // Law 55/2017 is not in the base, so the row is dropped silently; leiAlterada expects an empty
    // log here as well.
    QTest::newRow("lei alterada não cadastrada: sem linha")
        << int(CargaMensal) << (base + Leis{altera(1, 9, jan(20), 55, 2017, "1")}) << QStringList{};
    // The altered number, year and type are all filled in, but altera is "N": the flag decides,
    // not the presence of the data.
    QTest::newRow("não altera") << int(CargaMensal)
                                << (base + Leis{linhaLei(1, 10, 2017, MUNICIPAL, "05", jan(5), "N", jan(6),
                                                         "D.O.", jan(5), 1, 2017, "1")})
                                << QStringList{};
    QTest::newRow("cadastrada em fevereiro")
        << int(CargaMensal) << (base + Leis{altera(1, 11, QDate(2017, 2, 1), 1, 2017, "1")}) << QStringList{};
    // The altering law belongs to entity 2 while the load is for entity 1, even though the altered
    // law exists in entity 1.
    QTest::newRow("outra entidade") << int(CargaMensal) << (base + Leis{altera(2, 12, jan(20), 1, 2017, "1")})
                                    << QStringList{};
    // The register has no key: the altered law may be there for two entities, or twice with two natures;
    // the altering law is one row all the same.
    QTest::newRow("lei alterada cadastrada por duas entidades: uma linha")
        << int(CargaMensal) << (base + Leis{municipal(2, 1), altera(1, 7, jan(20), 1, 2017, "1")})
        << QStringList{"00001/2017|00007/2017|1"};
    // Law 1/2017 is in the table twice, with natures 05 and 06. A plain join on number and year
    // would return the altering law twice.
    QTest::newRow("lei alterada cadastrada com duas naturezas: uma linha")
        << int(CargaMensal) << (base + Leis{municipal(1, 1, "06"), altera(1, 7, jan(20), 1, 2017, "1")})
        << QStringList{"00001/2017|00007/2017|1"};
    // Planning drops the month but keeps the year: law 13, registered in June 2017, appears, and
    // law 14, registered in December 2016, does not.
    QTest::newRow("planejamento: qualquer mês do exercício")
        << int(PecasPlanejamento)
        << (base + Leis{altera(1, 13, QDate(2017, 6, 1), 1, 2017, "3"),
                        altera(1, 14, QDate(2016, 12, 1), 1, 2017, "3")})
        << QStringList{"00001/2017|00013/2017|3"};
}

void TstLeis::leiAlterada()
{
    QFETCH(int, tipo);
    QFETCH(Leis, leis);
    QFETCH(QStringList, registros);

    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroLeis reg(e);
    prepararBanco(e, leis);
    configurarCarga(e, tipo, QStringLiteral("1"));

    const ResultadoGerador r = e.rodar(QStringLiteral("LEI_ALTERADA.XML"), geradorLEI_ALTERADA);
    QCOMPARE(linhas(r.registros), registros);
    // LEI_ALTERADA is expected to log nothing in every case, so an empty result also has to be
    // silent.
    QVERIFY(r.log.isEmpty());
    QCOMPARE(r.gravado, !registros.isEmpty());
    if (r.gravado)
        QCOMPARE(linhas(r.gravados), registros);
}

// As leis do banco de demonstração: a carga mensal de janeiro da prefeitura sai sem erros; as leis da
// câmara disparam as conferências.
void TstLeis::dadosDemonstracao()
{
    // prepararBanco is deliberately not called, since it would delete the demonstration laws this
    // test depends on. The expected texts must change together with that data.
    ExecutorGerador e;
    QVERIFY2(e.pronto(), qPrintable(e.erro()));
    RegistroLeis reg(e);

    const ResultadoGerador lei = e.rodar(QStringLiteral("LEI.XML"), geradorLEI);
    QCOMPARE(linhas(lei.gravados),
             QStringList(
                 {"00001/2017|3|5|05/01/2017|N|LEI_201701_00001.PDF|06/01/2017|DIÁRIO OFICIAL DE CONTAS DO "
                  "TCE-MT",
                  "00007/2017|3|6|20/01/2017|S|LEI_201701_00002.PDF|23/01/2017|DIÁRIO OFICIAL DE CONTAS DO "
                  "TCE-MT",
                  "00020/2017|3|12|24/01/2017|N|LEI_201701_00003.PDF|24/01/2017|DIÁRIO OFICIAL DE CONTAS DO "
                  "TCE-MT",
                  "13303/2017|1|<nulo>|<nulo>|N|<nulo>|<nulo>|<nulo>"}));
    // Three warnings for four records: the federal law, 13303, has no PDF to look for.
    QCOMPARE(textoLogLeis(lei.log, e.motor().caminhoExibido(QString())),
             QStringList({pdfAusente(1, "01", "1"), pdfAusente(2, "01", "7"), pdfAusente(3, "01", "20")}));
    // Runs on the same executor and load as LEI.XML. Law 7, marked S above, appears here as the
    // one that alters law 1.
    const ResultadoGerador alterada = e.rodar(QStringLiteral("LEI_ALTERADA.XML"), geradorLEI_ALTERADA);
    QCOMPARE(linhas(alterada.gravados), QStringList({"00001/2017|00007/2017|1"}));
    QVERIFY(alterada.log.isEmpty());

    // Câmara, peças de planejamento: LOA repetida, lei sem datas nem veículo, natureza inválida.
    e.novaExecucao();
    // Switches to entity 2 and a planning load after the new execution has started; the laws in
    // the database stay the same.
    configurarCarga(e, PecasPlanejamento, QStringLiteral("2"));
    const ResultadoGerador camara = e.rodar(QStringLiteral("LEI.XML"), geradorLEI);
    QStringList descricoes;
    // Only errors are collected, so PDF warnings do not enter the comparison. The order is kept:
    // the duplicate check of the whole load comes first, then the checks of laws 102 and 103.
    for (const EntradaLog &l : camara.log)
        if (l.status == QLatin1String("ERRO"))
            descricoes << l.descricao;
    QCOMPARE(
        descricoes,
        QStringList({"Existe mais de uma Lei com essa natureza ('05') em seus Registros. '2' Registros "
                     "Duplicados, verifique!",
                     "Data da Aprovação da Lei n.º 102 não informado",
                     "Data da Publicação da Lei n.º 102 não informado",
                     "Veiculo de Comunicação n.º 102 não informado", "Natureza da Lei n.º 103 inválida"}));
    QVERIFY(!camara.gravado);
    // For entity 2 the altered-laws file must not be written either.
    QVERIFY(!e.rodar(QStringLiteral("LEI_ALTERADA.XML"), geradorLEI_ALTERADA).gravado);
}

} // namespace

// A console application is enough even for the cases with a screen policy, because the messages
// are read from the log rather than shown.
QTEST_GUILESS_MAIN(TstLeis)
#include "tst_leis.moc"
