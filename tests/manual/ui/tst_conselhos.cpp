// Os cadastros de conselhos municipais, membros e reuniões numa cópia do banco modelo: campos obrigatórios
// na ordem, o código MAX + 1 de um conselho novo (de qualquer entidade), a exclusão recusada de um conselho
// com membros ou reuniões, a descrição do tipo pela tabela do Tribunal, o CPF conferido só de quem não é
// servidor, o conselho digitado conferido ao sair do campo (a pesquisa abre quando não existe).
#include "AmbienteTelas.h"
#include "ApoioRegistros.h"
#include "CadeiaDados.h"
#include "CoresTela.h"
#include "GradeDados.h"
#include "LocInterno.h"
#include "ModeloTabela.h"
#include "UConselhos.h"
#include "ULocConselho.h"

#include <QBrush>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// The court's table holds only types 1 and 2. The types 7 and 9 used in tipoDoConselho work as
// unknown ones because they are absent here, so adding them would empty that test of meaning.
TabelaMemoria tiposConselho()
{
    TabelaMemoria t({DefCampo::inteiro(QStringLiteral("TCMUNIC_CODIGO")),
                     DefCampo::texto(QStringLiteral("TCMUNIC_DESCRICAO"), 100)});
    t.acrescentar({1, QStringLiteral("CONSELHO DE SAÚDE")});
    t.acrescentar({2, QStringLiteral("CONSELHO DO FUNDEB")});
    t.mesclarAlteracoes();
    return t;
}

// Inserts a council directly in the database, past the form and its checks, and tells whether the
// insert succeeded. Nature, start date, law and year are fixed, and several expected texts repeat
// them: 2017-01-02 appears as 02/01/2017 in the council label. Calls must use distinct codes for
// the tests to tell the councils apart.
bool conselho(int codigo, int empresa, const char *tipo)
{
    return AmbienteTelas::outro(
               QStringLiteral("INSERT INTO TCEMT_CONSMUNIC (CODIGO, EMPRESA, TIPO_CONSELHO, NATUREZA, "
                              "DATAINICIO, LEI_NUMERO, ANOLEI) VALUES (?, ?, ?, '01-Fiscal', "
                              "'2017-01-02', 812, '2016')"),
               {codigo, empresa, QLatin1String(tipo)}) == QVariant(true);
}

// The councils as text, the fields joined by bars in the order of the SELECT. Ordering by code
// makes last() the council with the highest code, which the tests use to find the one just saved.
QStringList conselhos()
{
    return AmbienteTelas::linhas(
        QStringLiteral("SELECT CODIGO, EMPRESA, TIPO_CONSELHO, NATUREZA, DATAINICIO, LEI_NUMERO, ANOLEI FROM "
                       "TCEMT_CONSMUNIC ORDER BY CODIGO"));
}

// Ordered by CPF, which is text: the registration 4567 comes before 529.982.247-25 because 4 sorts
// before 5. The expected list in membroServidorENaoServidor depends on this order.
QStringList membros()
{
    return AmbienteTelas::linhas(QStringLiteral(
        "SELECT EMPRESA, COD_CONSELHO, NUMDOCUMENTO, CPF, NOME, TIPO_MEMBRO, DATAVIGENCIA, "
        "REPRESENTATIVIDADE, TIPODOCUMENTO, DATADOCUMENTO, SERVIDOR FROM TCEMT_CONSMEMBRO ORDER BY CPF"));
}

// The meetings in date order. NUMSEQUENCIAL may be empty and then shows as <null>.
QStringList reunioes()
{
    return AmbienteTelas::linhas(QStringLiteral("SELECT EMPRESA, COD_CONSELHO, DATAREUNIAO, TIPOREUNIAO, "
                                                "NUMSEQUENCIAL FROM TCEMT_CONSREUNIAO ORDER BY DATAREUNIAO"));
}

// Gives the position of a council in the form's table, which the tests pass to irParaLinha as the
// grid row. Grid and table must therefore list the rows in the same order.
int linhaDoCodigo(TFrmCadastro &f, int codigo)
{
    return f.cadeia().tabela().localizar(QStringLiteral("CODIGO"), codigo);
}

// The form of a council ("conselho"), of its members ("membro") or of its meetings ("reuniao"), shown.
std::unique_ptr<TFrmCadastro> abrir(const QString &registro)
{
    // The three forms are handled through their common base, and the caller owns the result. Any
    // text other than the first two opens the meetings form, so a new kind needs its own branch.
    std::unique_ptr<TFrmCadastro> f;
    if (registro == u"conselho")
        f = std::make_unique<TFrmConselho>();
    else if (registro == u"membro")
        f = std::make_unique<TFrmConselhomembro>();
    else
        f = std::make_unique<TFrmConselhoReuniao>();
    mostrar(*f);
    return f;
}

// The tests share m_amb, which prepares the database, answers the questions a form asks and
// collects its messages. They type through the form's own buttons and fields, then compare the
// tables as read outside the form.
class TstConselhos : public QObject
{
    Q_OBJECT

    AmbienteTelas m_amb;

    // Answers yes to the confirmation and presses Excluir. The result only tells that some message
    // appeared, whichever it was, and asking for it empties the message list. Callers must look at
    // the table to know that the row is gone.
    bool excluir(TFrmCadastro &f)
    {
        // The answer has to be in place before the click, because the question is asked while the
        // click is being handled.
        m_amb.notificador.respostas = {Botao::Sim};
        f.BtnExcluir->click();
        return !m_amb.mensagens().isEmpty();
    }

  private slots:
    void initTestCase() { prepararTravasFirebird(); }

    void init()
    {
        QVERIFY2(m_amb.preparar(), qPrintable(m_amb.motivo));
        QVERIFY(m_amb.criarReferencia({{QStringLiteral("TIPO_CONSELHO_MUNICIPAL.XML"), tiposConselho()}}));
        // The tests compare whole tables and count on codes starting at 1, so the three tables are
        // emptied first. Members and meetings go before the councils they refer to.
        for (const char *t : {"TCEMT_CONSMEMBRO", "TCEMT_CONSREUNIAO", "TCEMT_CONSMUNIC"})
            QCOMPARE(AmbienteTelas::outro(QStringLiteral("DELETE FROM ") + QLatin1String(t)), QVariant(true));
        // Reading the messages also clears them, so this call drops what the preparation left and
        // each test sees only its own.
        m_amb.mensagens();
    }

    void cleanup() { m_amb.liberar(); }

    // Required fields in their order, the law of a council, and a meeting saved, read back and deleted.
    void confirmar_data()
    {
        QTest::addColumn<QString>("registro");
        // The values to type, separated by bars, in the order in which the form takes them. Each
        // refused case stops one value further on than the case before it, which pins the order of
        // the checks.
        QTest::addColumn<QString>("valores");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("foco");
        // The meetings expected in the table afterwards. The list is empty for each refusal and
        // for all the council and member cases.
        QTest::addColumn<QStringList>("linhas");
        // clang-format off
        QTest::newRow("conselho entidade")            << "conselho" << ""                                                        << "Campo Entidade Obrigatório!!!"                                << "DBEdit4"       << QStringList();
        QTest::newRow("conselho tipo")                << "conselho" << "1"                                                       << "Campo Tipo de Conselho Obrigatório!!!"                        << "TipoConselho"  << QStringList();
        QTest::newRow("conselho natureza")            << "conselho" << "1|1"                                                     << "Campo Natureza Obrigatório!!!"                                << "DBComboBox2"   << QStringList();
        QTest::newRow("conselho data")                << "conselho" << "1|1|02-Curador"                                          << "Campo Data Obrigatório!!!"                                    << "Data"          << QStringList();
        QTest::newRow("conselho lei")                 << "conselho" << "1|1|02-Curador|01022017"                                 << "Campo Lei Número Obrigatório!!!"                              << "DBEdit1"       << QStringList();
        QTest::newRow("conselho ano")                 << "conselho" << "1|1|02-Curador|01022017|812"                             << "Campo Ano Lei Obrigatório!!!"                                 << "DBEdit2"       << QStringList();
        // Law 812 is accepted with the year 2016 in codigoMaximoMaisUm, so what is refused here is
        // the pair of number and year, not the number alone.
        QTest::newRow("conselho sem lei")             << "conselho" << "1|1|02-Curador|01022017|812|2017"                        << "Campo de LEI e Ano da Lei não existem no cadastro de LEIS!!!" << "DBEdit1"       << QStringList();
        // An apostrophe in the year must lead to the same answer as an unknown law, and not to a
        // database error from a broken literal.
        QTest::newRow("conselho ano com aspa")        << "conselho" << "1|1|02-Curador|01022017|812|16'"                         << "Campo de LEI e Ano da Lei não existem no cadastro de LEIS!!!" << "DBEdit1"       << QStringList();
        QTest::newRow("membro entidade")              << "membro"   << ""                                                        << "Campo Entidade Obrigatório!!!"                                << "DBEdit4"       << QStringList();
        QTest::newRow("membro conselho")              << "membro"   << "1"                                                       << "Campo Código do Conselho Obrigatório!!!"                      << "TipoConselho"  << QStringList();
        QTest::newRow("membro documento")             << "membro"   << "1|1"                                                     << "Campo Documento Obrigatório!!!"                               << "DBEdit1"       << QStringList();
        QTest::newRow("membro cpf")                   << "membro"   << "1|1|D-1"                                                 << "Campo CPF Obrigatório!!!"                                     << "DBEdit2"       << QStringList();
        // The CPF step takes 4567 and the check moves on to the name, because a new member starts
        // as a servant and the field then holds a registration.
        QTest::newRow("membro nome")                  << "membro"   << "1|1|D-1|4567"                                            << "Campo Nome Obrigatório!!!"                                    << "DBEdit3"       << QStringList();
        QTest::newRow("membro tipo")                  << "membro"   << "1|1|D-1|4567|ANA"                                        << "Campo Tipo de Membro Obrigatório!!!"                          << "DBComboBox3"   << QStringList();
        QTest::newRow("membro vigência")              << "membro"   << "1|1|D-1|4567|ANA|3-Presidente"                           << "Campo Data de Vigência Obrigatório!!!"                        << "EvDBDateEdit1" << QStringList();
        QTest::newRow("membro represent.")            << "membro"   << "1|1|D-1|4567|ANA|3-Presidente|01032017"                  << "Campo Representatividade Obrigatório!!!"                      << "DBEdit5"       << QStringList();
        QTest::newRow("membro tipo doc")              << "membro"   << "1|1|D-1|4567|ANA|3-Presidente|01032017|SAÚDE"            << "Campo Tipo de Documento Obrigatório!!!"                       << "DBComboBox4"   << QStringList();
        QTest::newRow("membro data doc")              << "membro"   << "1|1|D-1|4567|ANA|3-Presidente|01032017|SAÚDE|2-Portaria" << "Campo Data do Documento Obrigatório!!!"                       << "EvDBDateEdit2" << QStringList();
        QTest::newRow("reuniao entidade")             << "reuniao"  << ""                                                        << "Campo Entidade Obrigatório!!!"                                << "DBEdit4"       << QStringList();
        QTest::newRow("reuniao conselho")             << "reuniao"  << "1"                                                       << "Campo Código do Conselho Obrigatório!!!"                      << "TipoConselho"  << QStringList();
        QTest::newRow("reuniao data")                 << "reuniao"  << "1|1"                                                     << "Campo Data da Reunião Obrigatório!!!"                         << "EvDBDateEdit1" << QStringList();
        QTest::newRow("reuniao tipo")                 << "reuniao"  << "1|1|15032017"                                            << "Campo Tipo da Reunião Obrigatório!!!"                         << "DBComboBox3"   << QStringList();
        // The sequence number is the one value that may be left out: the meeting is saved and the
        // column is read back as <null>.
        QTest::newRow("reuniao grava sem sequencial") << "reuniao"  << "1|1|15032017|2-Ordinárias"                               << "Registro Gravado com Sucesso!!!"                              << ""              << QStringList{"1|1|2017-03-15|2-Ordinárias|<null>"};
        QTest::newRow("reuniao grava")                << "reuniao"  << "1|1|15032017|1-Extraordinária|3"                         << "Registro Gravado com Sucesso!!!"                              << ""              << QStringList{"1|1|2017-03-15|1-Extraordinária|3"};
        // clang-format on
    }
    void confirmar()
    {
        QFETCH(QString, registro);
        QFETCH(QString, valores);
        QFETCH(QString, mensagem);
        QFETCH(QString, foco);
        QFETCH(QStringList, linhas);
        // Gives the member and meeting cases a registered council 1 to refer to. It is also the
        // single council counted further down.
        QVERIFY(conselho(1, 1, "1"));
        const std::unique_ptr<TFrmCadastro> f = abrir(registro);
        f->BtnIncluir->click();
        preencherEmOrdem(*f, valores);
        f->BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(), QStringList{mensagem});
        // An empty focus stands for a save, which ends the editing. A refusal names the control to
        // return to and leaves the form in editing.
        QCOMPARE(f->editando(), !foco.isEmpty());
        if (!foco.isEmpty())
            QCOMPARE(QApplication::focusWidget()->objectName(), foco);
        // The council cases are all refusals, so the table still holds just the council inserted
        // above. No case saves a member either.
        QCOMPARE(conselhos().size(), 1);
        QCOMPARE(membros(), QStringList());
        QCOMPARE(reunioes(), linhas);
        // Only the two saved meetings go on from here, to the council label and the deletion.
        if (linhas.isEmpty())
            return;
        // The label is put together from the council's own row: type 1, nature 01-Fiscal and the
        // date 2017-01-02 shown day first.
        QCOMPARE(f->rotuloPesquisa(QStringLiteral("COD_CONSELHO"))->text(),
                 QStringLiteral("Tipo Conselho: 1 - Natureza: 01-Fiscal - Data Inicio: 02/01/2017"));
        QVERIFY(excluir(*f));
        QVERIFY(reunioes().isEmpty());
    }

    // The grids' titles (centred and bold in the council and meeting grids), the council code in the money
    // green, and the control whose Enter and arrows are its own: Enter leaves the focus there, while in the
    // field before it Enter goes on.
    void gradeENavegacao_data()
    {
        QTest::addColumn<QString>("registro");
        QTest::addColumn<bool>("destacados");
        // The field whose cells are green, or empty when none is. An empty text equals no field
        // name, so every column is then expected to have another colour.
        QTest::addColumn<QString>("verde");
        QTest::addColumn<QString>("anterior");
        QTest::addColumn<QString>("fora");
        // clang-format off
        QTest::newRow("conselho") << "conselho" << true  << "CODIGO" << "TIPO_CONSELHO" << "NATUREZA";
        QTest::newRow("membro")   << "membro"   << false << ""       << "DATADOCUMENTO" << "SERVIDOR";
        QTest::newRow("reuniao")  << "reuniao"  << true  << ""       << "TIPOREUNIAO"   << "NUMSEQUENCIAL";
        // clang-format on
    }
    void gradeENavegacao()
    {
        QFETCH(QString, registro);
        QFETCH(bool, destacados);
        QFETCH(QString, verde);
        QFETCH(QString, anterior);
        QFETCH(QString, fora);
        QVERIFY(conselho(1, 1, "1"));
        const std::unique_ptr<TFrmCadastro> f = abrir(registro);
        const ModeloTabela *m = f->DBGrid1->modelo();
        // Each column is checked in both directions: the highlighted grids must have all titles
        // bold and centred, and the member grid must have none.
        for (int c = 0; c < m->columnCount(); ++c) {
            const QString campo = m->campoDaColuna(c);
            // When the model gives no font for the title, value<QFont>() returns a default font,
            // which counts as not bold unless the application's own font is.
            QCOMPARE(m->headerData(c, Qt::Horizontal, Qt::FontRole).value<QFont>().bold(), destacados);
            QCOMPARE(m->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).toInt() == int(Qt::AlignCenter),
                     destacados);
            // Members and meetings were emptied in init, so only the council grid has a first row
            // whose colour can be tested.
            if (m->rowCount() > 0)
                QCOMPARE(m->data(m->index(0, c), Qt::BackgroundRole).value<QBrush>().color() ==
                             CoresTela::verdeDinheiro(),
                         campo == verde);
        }
        f->BtnIncluir->click();
        QWidget *antes = f->controle(anterior);
        QWidget *controle = f->controle(fora);
        // The focus is placed by hand so that Enter starts from a known field. Only leaving it is
        // checked here, not which control comes next.
        antes->setFocus();
        QTest::keyClick(antes, Qt::Key_Return);
        QVERIFY(QApplication::focusWidget() != antes);
        controle->setFocus();
        // Up and Down are sent as well as Enter, since a control that handles its own keys must
        // not lose the focus to any of them.
        for (Qt::Key k : {Qt::Key_Return, Qt::Key_Down, Qt::Key_Up})
            QTest::keyClick(controle, k);
        QCOMPARE(QApplication::focusWidget(), controle);
        // The keys must not have confirmed or cancelled the record, nor set off a check with a
        // message.
        QVERIFY(f->editando());
        QVERIFY(m_amb.mensagens().isEmpty());
    }

    // The first council gets 1; with 1 to 7 of any entity the next gets 8; altering keeps the code.
    void codigoMaximoMaisUm()
    {
        TFrmConselho f;
        mostrar(f);
        f.BtnIncluir->click();
        // The code is not among the typed values; the form assigns it. The table is empty at this
        // point, so the highest code plus one has to give 1.
        preencherEmOrdem(f, QStringLiteral("1|2|04-Deliberativo|01022017|812|2016"));
        f.BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(), QStringList({"Registro Gravado com Sucesso!!!"}));
        QCOMPARE(conselhos(), QStringList({"1|1|2|04-Deliberativo|2017-02-01|812|2016"}));
        f.close();

        // Odd codes go to entity 1 and even ones to entity 2, so 7 belongs to entity 1 and the
        // highest of entity 2 is 6. The council added next is of entity 2: counting by entity
        // would give it 7, which is taken, while counting over all gives 8.
        for (int c = 2; c <= 7; ++c)
            QVERIFY(conselho(c, c % 2 ? 1 : 2, "1"));
        // A second form is opened after the inserts, so that it loads the councils added outside
        // the first one.
        TFrmConselho g;
        mostrar(g);
        g.BtnIncluir->click();
        preencherEmOrdem(g, QStringLiteral("2|1|01-Fiscal|03022017|812|2016"));
        g.BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(), QStringList({"Registro Gravado com Sucesso!!!"}));
        QCOMPARE(conselhos().last(), QStringLiteral("8|2|1|01-Fiscal|2017-02-03|812|2016"));

        g.DBGrid1->irParaLinha(linhaDoCodigo(g, 3));
        g.BtnAlterar->click();
        // Either way of blocking the field will do, disabled or read-only; what matters is that
        // the code cannot be typed over while altering.
        QVERIFY(!g.controle(QStringLiteral("CODIGO"))->isEnabled() ||
                qobject_cast<QLineEdit *>(g.controle(QStringLiteral("CODIGO")))->isReadOnly());
        // The empty first piece leaves the entity as it was, and the second changes the type from
        // 1 to 2. The row becomes 3|1|2 with everything else unchanged.
        preencherEmOrdem(g, QStringLiteral("|2"));
        g.BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(), QStringList({"Registro Gravado com Sucesso!!!"}));
        // With codes 1 to 8 and no gaps, index 2 is council 3. The count of 8 below shows that
        // altering did not add a row.
        QCOMPARE(conselhos()[2], QStringLiteral("3|1|2|01-Fiscal|2017-01-02|812|2016"));
        QCOMPARE(conselhos().size(), 8);
    }

    // A council with members or meetings is not deleted; deleting the highest one frees its code.
    void exclusaoComDependentesRecusada()
    {
        // Council 1 gets a member, council 2 a meeting and council 3 nothing, so each kind of
        // dependant is tested by itself and the third shows a deletion that goes through.
        for (int c = 1; c <= 3; ++c)
            QVERIFY(conselho(c, 1, "1"));
        QCOMPARE(AmbienteTelas::outro(
                     QStringLiteral("INSERT INTO TCEMT_CONSMEMBRO (EMPRESA, COD_CONSELHO, NUMDOCUMENTO, "
                                    "CPF, SERVIDOR) VALUES (1, 1, 'D1', '4567', '1')")),
                 QVariant(true));
        QCOMPARE(AmbienteTelas::outro(
                     QStringLiteral("INSERT INTO TCEMT_CONSREUNIAO (EMPRESA, COD_CONSELHO, DATAREUNIAO) "
                                    "VALUES (1, 2, '2017-03-01')")),
                 QVariant(true));
        TFrmConselho f;
        mostrar(f);
        for (int codigo : {1, 2}) {
            f.DBGrid1->irParaLinha(linhaDoCodigo(f, codigo));
            // The yes is queued for each attempt, so a deletion that does not happen cannot be put
            // down to an unanswered question.
            m_amb.notificador.respostas = {Botao::Sim};
            f.BtnExcluir->click();
            QCOMPARE(m_amb.mensagens(),
                     QStringList({"Conselho com Membros ou Reuniões cadastrados não pode ser Excluído!!!"}));
        }
        QCOMPARE(conselhos().size(), 3);

        f.DBGrid1->irParaLinha(linhaDoCodigo(f, 3));
        QVERIFY(excluir(f));
        QCOMPARE(conselhos().size(), 2);
        f.BtnIncluir->click();
        preencherEmOrdem(f, QStringLiteral("1|1|01-Fiscal|03022017|812|2016"));
        f.BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(), QStringList({"Registro Gravado com Sucesso!!!"}));
        // With council 3 gone the highest code is 2, so the next is 3 again. The bar is part of
        // the comparison, so a code such as 30 would not pass.
        QCOMPARE(conselhos().last().left(2), QStringLiteral("3|"));
    }

    // The type's description follows the row; a type the court's table lacks opens its pick list.
    void tipoDoConselho()
    {
        QVERIFY(conselho(1, 1, "2"));
        // Type 9 is not in the court's table. The insert goes past the form, which is how a row
        // with such a type comes to exist.
        QVERIFY(conselho(2, 1, "9"));
        TFrmConselho f;
        mostrar(f);
        f.DBGrid1->irParaLinha(linhaDoCodigo(f, 1));
        QCOMPARE(f.LabTipoConselho->text(), QStringLiteral("CONSELHO DO FUNDEB"));
        f.DBGrid1->irParaLinha(linhaDoCodigo(f, 2));
        QCOMPARE(f.LabTipoConselho->text(), QString());

        // Starting to alter a row with an unknown type must not open the pick list by itself; that
        // waits until the field is left.
        f.BtnAlterar->click();
        QVERIFY(f.LabTipoConselho->text().isEmpty());
        digitar(f.TipoConselho, QStringLiteral("7"));
        // The focus must really be in the field, or moving to the next one would not count as
        // leaving it.
        f.TipoConselho->setFocus();
        QString titulo;
        // The handler is registered before the focus moves, because the pick list opens as the
        // field is left and has to be answered from inside. It stores the title in a local
        // variable that is still alive when the checks read it.
        AmbienteTelas::quandoAbrir<TFrmLocInterno>([&titulo](TFrmLocInterno *d) {
            titulo = d->titulo();
            d->grade()->irParaLinha(d->CdsXml().localizar(QStringLiteral("TCMUNIC_CODIGO"), 1));
            d->confirmar();
        });
        f.controle(QStringLiteral("NATUREZA"))->setFocus(Qt::TabFocusReason);
        // Lets pending events run before the checks, so that work queued by the change of focus is
        // done.
        QApplication::processEvents();
        QCOMPARE(titulo, QStringLiteral("T.I. TIPO CONSELHO MUNICIPAL"));
        // The code picked, 1, replaces the typed 7, and the description follows it.
        QCOMPARE(f.TipoConselho->text(), QStringLiteral("1"));
        QCOMPARE(f.LabTipoConselho->text(), QStringLiteral("CONSELHO DE SAÚDE"));
        QVERIFY(m_amb.mensagens().isEmpty());
    }

    // A servant's registration 4567 is no CPF and is saved; a non-servant's CPF is checked.
    void membroServidorENaoServidor()
    {
        QVERIFY(conselho(1, 1, "1"));
        TFrmConselhomembro f;
        mostrar(f);
        f.BtnIncluir->click();
        // A new member starts as a servant: the label says Matricula and the field has no mask, so
        // a short number such as 4567 can be typed.
        QCOMPARE(f.lblservidor->text(), QStringLiteral("Matricula"));
        QVERIFY(f.DBEdit2->inputMask().isEmpty());
        QCOMPARE(f.RzDBComboBox1->currentText(), QStringLiteral("SERVIDOR"));
        preencherEmOrdem(f, QStringLiteral("1|1|D-1|4567|ANA|3-Presidente|01032017|SAÚDE|2-Portaria|02032017"));
        f.BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(), QStringList({"Registro Gravado com Sucesso!!!"}));

        f.BtnIncluir->click();
        f.RzDBComboBox1->setCurrentIndex(1);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user.
        // The signal is sent by hand so that the form reacts as it would to a real choice.
        emit f.RzDBComboBox1->activated(1);
        QCOMPARE(f.lblservidor->text(), QStringLiteral("CPF"));
        QVERIFY(!f.DBEdit2->inputMask().isEmpty());
        preencherEmOrdem(f, QStringLiteral(
                         "1|1|D-2|11111111112|BIA|1-Membro Designado|01032017|USUÁRIOS|1-Decreto|02032017"));
        // Leaving the field tells at once; Confirmar refuses it too.
        f.DBEdit2->setFocus();
        f.controle(QStringLiteral("NOME"))->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QCOMPARE(m_amb.mensagens(), QStringList({"CPF Inválido!!!"}));
        // The same CPF is refused again by the button, and the record stays open for correction.
        f.BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(), QStringList({"CPF Inválido!!!"}));
        QVERIFY(f.editando());
        // The check digits of 529982247 are 2 and 5, so this CPF passes. It is typed as digits
        // only, and the mask supplies the points and the hyphen that are read back below.
        digitar(f.DBEdit2, QStringLiteral("52998224725"));
        f.BtnConfirma->click();
        QCOMPARE(m_amb.mensagens(), QStringList({"Registro Gravado com Sucesso!!!"}));
        // The last piece is the SERVIDOR column, 1 for the servant and 2 for the other. The
        // servant's number is stored as typed, without CPF punctuation.
        QCOMPARE(membros(),
                 QStringList({"1|1|D-1|4567|ANA|3-Presidente|2017-03-01|SAÚDE|2-Portaria|2017-03-02|1",
                              "1|1|D-2|529.982.247-25|BIA|1-Membro "
                              "Designado|2017-03-01|USUÁRIOS|1-Decreto|2017-03-02|2"}));

        // Each row shows in its own mode.
        f.DBGrid1->irParaLinha(
            f.cadeia().tabela().localizar(QStringLiteral("NUMDOCUMENTO"), QStringLiteral("D-1")));
        // Moving between the rows must switch label and field together: left in CPF mode, the
        // field could not show 4567 as it was saved.
        QCOMPARE(f.lblservidor->text(), QStringLiteral("Matricula"));
        QCOMPARE(f.DBEdit2->text(), QStringLiteral("4567"));
        f.DBGrid1->irParaLinha(
            f.cadeia().tabela().localizar(QStringLiteral("NUMDOCUMENTO"), QStringLiteral("D-2")));
        QCOMPARE(f.lblservidor->text(), QStringLiteral("CPF"));
        QCOMPARE(f.DBEdit2->text(), QStringLiteral("529.982.247-25"));
    }

    // A council code not registered opens the picker; a registered one shows the council; in browse a
    // deleted council only leaves the label empty.
    void conselhoDoMembro()
    {
        QVERIFY(conselho(1, 1, "1"));
        // Council 12 belongs to entity 2, and the member typed below to entity 1. This lets the
        // test see whether the picker is limited to the member's entity.
        QVERIFY(conselho(12, 2, "2"));
        // The member points to council 5, which is never inserted, and stands for one whose
        // council was deleted.
        QCOMPARE(AmbienteTelas::outro(
                     QStringLiteral("INSERT INTO TCEMT_CONSMEMBRO (EMPRESA, COD_CONSELHO, NUMDOCUMENTO, "
                                    "CPF, SERVIDOR) VALUES (1, 5, 'D1', '4567', '1')")),
                 QVariant(true));
        TFrmConselhomembro f;
        mostrar(f);
        // The form opens on that member in browse mode, where the missing council must give
        // neither a message nor a picker.
        QVERIFY(f.LabTipoConselho->text().isEmpty());
        QVERIFY(m_amb.mensagens().isEmpty());
        QCOMPARE(f.TipoConselho->maxLength(), 2);

        f.BtnIncluir->click();
        preencherEmOrdem(f, QStringLiteral("1|1"));
        f.TipoConselho->setFocus();
        f.controle(QStringLiteral("NUMDOCUMENTO"))->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        // Code 1 is registered, so leaving the field fills the label and opens nothing.
        QCOMPARE(f.LabTipoConselho->text(),
                 QStringLiteral("Tipo Conselho: 1 - Natureza: 01-Fiscal - Data Inicio: 02/01/2017"));

        // Only 1 and 12 exist, so 9 must open the picker when the field is left.
        digitar(f.TipoConselho, QStringLiteral("9"));
        f.TipoConselho->setFocus();
        QStringList codigos;
        // Collects the codes on offer before choosing, then picks council 12. The list is checked
        // after the dialog has closed.
        AmbienteTelas::quandoAbrir<TFrmLocConselho>([&codigos](TFrmLocConselho *d) {
            for (int i = 0; i < d->CdsLocCons().quantidade(); ++i)
                codigos << d->CdsLocCons().texto(i, QStringLiteral("CODIGO"));
            d->grade()->irParaLinha(d->CdsLocCons().localizar(QStringLiteral("CODIGO"), 12));
            d->confirmar();
        });
        f.controle(QStringLiteral("NUMDOCUMENTO"))->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        // Councils of both entities are offered, although the member's entity is 1.
        QCOMPARE(codigos, QStringList({"1", "12"}));
        QCOMPARE(f.TipoConselho->text(), QStringLiteral("12"));
    }

};

} // namespace

// The moc include below has to stay after the class, because the generated code uses its
// definition.
QTEST_MAIN(TstConselhos)
#include "tst_conselhos.moc"
