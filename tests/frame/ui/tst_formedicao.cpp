// The shared edit-screen base against a copy of the template database: bound fields, browse and edit
// states, the save of several chains in one transaction (and what a refused save keeps), cancelling, the
// look-up fields and the grid's cell editors.
#include "AmbienteTelas.h"
#include "CadeiaDados.h"
#include "CaixasModais.h"
#include "FormEdicao.h"
#include "FuncoesTela.h"
#include "GradeDados.h"
#include "ModeloTabela.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Builds a chain description from its four parts. The names pass through QLatin1String, so they
// have to be plain Latin-1 text. With no key list the chain gets an empty one, as the organs do
// below; the refused-save test depends on that chain having no declared key.
DescricaoCadeia cadeia(const char *nome, const char *comando, const char *tabela, QStringList chaves = {})
{
    DescricaoCadeia d;
    d.nome = QLatin1String(nome);
    d.comando = QLatin1String(comando);
    d.tabelaAtualizacao = QLatin1String(tabela);
    // Taken by value and moved, so a caller's temporary list is not copied a second time.
    d.camposChave = std::move(chaves);
    return d;
}

// A small edit screen: the entities in a grid with some of their fields, and the organs in a second list.
struct Tela {
    // The chains outlive the window that shows them.
    CadeiaDados entidades;
    CadeiaDados orgaos;
    // Members are destroyed in reverse order of declaration, so the window goes first, with the
    // form, the model and the fields parented to it, while the two chains they point to still
    // exist. Moving this line above the chains would break that.
    QWidget janela;
    // This pointer and the ones below are not owned here: the objects are created with the window
    // as parent, and the window deletes them.
    FormEdicao *edicao;
    ModeloTabela *modelo;
    GradeDados *grade;
    QLineEdit *nome;
    QLineEdit *cgc;
    QLineEdit *fax;
    QLineEdit *cpf;
    QComboBox *uf;
    QPushButton *fechar;
    QPushButton *alterar;
    QPushButton *BtnOk;

    // Puts the screen together in the order the form needs: chains opened, chains registered,
    // widgets bound, grid followed, and last the browse state, so that a test starts with the
    // first entity shown and the fields closed.
    explicit Tela(TDM &dm)
        : entidades(dm, cadeia("CdsTesteEntidade", "SELECT * FROM TABEMPRESA ORDER BY EMPRESA", "TABEMPRESA",
                               {QStringLiteral("EMPRESA")})),
          orgaos(dm, cadeia("CdsTesteOrgao", "SELECT * FROM TABORGAO ORDER BY EMPRESA", "TABORGAO"))
    {
        // Opened before any field is bound, because binding takes the column's width from a chain
        // that has been read. The other order needs ajustarLarguras, as
        // larguraDosCamposDepoisDeLer shows.
        entidades.abrir();
        orgaos.abrir();
        auto *l = new QVBoxLayout(&janela);
        edicao = new FormEdicao(&janela);
        // Both chains are registered on the same form, which is what makes one salvar cover the
        // two of them in a single transaction.
        edicao->adicionarCadeia(&entidades);
        edicao->adicionarCadeia(&orgaos);
        nome = new QLineEdit(&janela);
        cgc = new QLineEdit(&janela);
        fax = new QLineEdit(&janela);
        cpf = new QLineEdit(&janela);
        // In a Qt mask 0 is an optional digit and the part after the semicolon is the blank
        // character. The mask makes 14 positions, punctuation included, and a field left blank
        // still holds its dots and dash.
        cpf->setInputMask(QStringLiteral("000.000.000-00;_"));
        uf = new QComboBox(&janela);
        // The position matters: tests pick index 1 to get MS, and a null column has to show index
        // -1 instead of falling on MT.
        uf->addItems({QStringLiteral("MT"), QStringLiteral("MS")});
        modelo = new ModeloTabela(&janela);
        modelo->definirCadeia(&entidades);
        grade = new GradeDados(&janela);
        grade->definirModelo(modelo);
        alterar = new QPushButton(QStringLiteral("Alterar"), &janela);
        BtnOk = new QPushButton(QStringLiteral("Confirmar"), &janela);
        // No call hands this button or alterar to the form, yet estadosDeConsultaEEdicao expects
        // both to follow its state. Keep the object name here and the caption of the other as they
        // are.
        BtnOk->setObjectName(QStringLiteral("BtnOk"));
        fechar = new QPushButton(&janela);
        for (QWidget *w :
             std::initializer_list<QWidget *>{nome, cgc, fax, cpf, uf, grade, alterar, BtnOk, fechar})
            l->addWidget(w);
        // The last argument marks the field as read-only: it shows the column, but stays closed
        // while editing and is left out of the save.
        edicao->ligar(nome, &entidades, QStringLiteral("NOME"), true);
        edicao->ligar(cgc, &entidades, QStringLiteral("CGC"));
        edicao->ligar(fax, &entidades, QStringLiteral("FAX"));
        edicao->ligar(cpf, &entidades, QStringLiteral("CPF_AUTORID"));
        edicao->ligar(uf, &entidades, QStringLiteral("UF_CRC_CONT"));
        // From here on a change of row in the grid refills the bound fields, so tests move with
        // irParaLinha and read the fields straight away.
        edicao->acompanharGrade(grade);
        // One button with two roles: the first caption is for browsing, the second for editing.
        edicao->definirBotaoFechar(fechar, QStringLiteral("Fechar"), QStringLiteral("Cancelar"));
        janela.show();
        edicao->consultar();
    }
};

// Reads one value back through the same helper that tests use to play another user, so the check
// does not rest on what the form's own chains hold. Null comes back as "<null>", which keeps it
// apart from an empty string; the masked-field and FAX checks need that difference.
QString valorLido(const QString &sql, const QVariantList &v = {})
{
    const QVariant r = AmbienteTelas::outro(sql, v);
    return r.isNull() ? QStringLiteral("<null>") : r.toString();
}

// Each test method, and each data row of one, gets its own prepared environment from init and
// gives it back in cleanup, so a test may change the database without putting it back.
class TstFormEdicao : public QObject
{
    Q_OBJECT

    AmbienteTelas m_amb;

  private slots:
    void initTestCase() { prepararTravasFirebird(); }
    // A failure here makes Qt Test skip the test method, and the text in motivo says why.
    void init() { QVERIFY2(m_amb.preparar(), qPrintable(m_amb.motivo)); }
    void cleanup() { m_amb.liberar(); }

    void camposMostramORegistroAtual()
    {
        Tela t(m_amb.dm());
        QCOMPARE(t.nome->text(), QStringLiteral("PREFEITURA MUNICIPAL DE VILA DEMONSTRAÇÃO"));
        QCOMPARE(t.cgc->text(), QStringLiteral("11.222.333/0001-81"));
        QCOMPARE(t.cgc->maxLength(), 18); // the column's width
        QCOMPARE(t.cpf->text(), QStringLiteral("111.444.777-35"));
        QCOMPARE(t.uf->currentText(), QStringLiteral("MT"));
        // Only the grid moves; the form is not told to reload. The checks that follow therefore
        // cover the link made by acompanharGrade.
        t.grade->irParaLinha(1);
        QCOMPARE(t.nome->text(), QStringLiteral("CÂMARA MUNICIPAL DE VILA DEMONSTRAÇÃO"));
        QCOMPARE(t.cpf->text(), QStringLiteral("123.456.789-09"));
        QCOMPARE(t.uf->currentIndex(), -1); // null: no choice
        // The column is null in this row and shows as empty. gravaSoOQueMudou saves from this same
        // row and checks that the null survives.
        QVERIFY(t.fax->text().isEmpty());
    }

    void larguraDosCamposDepoisDeLer()
    {
        // A field bound before its chain was read has no width to take; it takes it once the chain is read.
        CadeiaDados entidades(m_amb.dm(), cadeia("CdsTesteEntidade", "SELECT * FROM TABEMPRESA", "TABEMPRESA",
                                                 {QStringLiteral("EMPRESA")}));
        QWidget janela;
        auto *edicao = new FormEdicao(&janela);
        auto *cgc = new QLineEdit(&janela);
        auto *cpf = new QLineEdit(&janela);
        cpf->setInputMask(QStringLiteral("000.000.000-00;_"));
        // Both lengths are noted before binding, so the test compares with what the widgets really
        // had and not with Qt's default limit or a count of the mask's characters.
        const int semLimite = cgc->maxLength();
        const int daMascara = cpf->maxLength();
        edicao->ligar(cgc, &entidades, QStringLiteral("CGC"));
        edicao->ligar(cpf, &entidades, QStringLiteral("CPF_AUTORID"));
        QCOMPARE(cgc->maxLength(), semLimite);
        entidades.abrir();
        // Reading the chain is followed by this explicit call, which revisits the fields already
        // bound. The plain field goes to 18, while the masked one is skipped.
        edicao->ajustarLarguras();
        QCOMPARE(cgc->maxLength(), 18);
        QCOMPARE(cpf->maxLength(), daMascara); // the mask sets its own length
    }

    void estadosDeConsultaEEdicao()
    {
        Tela t(m_amb.dm());
        // The spy is made after the Tela constructor has already called consultar, so it counts
        // only what happens from here on: the single change to editing checked at the end.
        QSignalSpy estados(t.edicao, &FormEdicao::estadoMudou);
        QCOMPARE(t.edicao->estado(), FormEdicao::Estado::Consulta);
        QVERIFY(!t.cgc->isEnabled());
        QVERIFY(t.grade->isEnabled());
        QVERIFY(t.alterar->isEnabled());
        // Confirm and alter are opposites: exactly one of the two is open in each state, while the
        // close button stays open in both and only changes its caption.
        QVERIFY(!t.BtnOk->isEnabled());
        QCOMPARE(t.fechar->text(), QStringLiteral("Fechar"));
        QVERIFY(t.fechar->isEnabled());

        t.edicao->editar();
        QCOMPARE(t.edicao->estado(), FormEdicao::Estado::Edicao);
        QVERIFY(t.cgc->isEnabled());
        QVERIFY(t.cpf->isEnabled());
        QVERIFY(t.uf->isEnabled());
        QVERIFY(!t.nome->isEnabled()); // read-only stays closed
        QVERIFY(!t.grade->isEnabled());
        QVERIFY(!t.alterar->isEnabled());
        QVERIFY(t.BtnOk->isEnabled());
        QCOMPARE(t.fechar->text(), QStringLiteral("Cancelar"));
        QVERIFY(t.fechar->isEnabled());
        // The fields keep the row through the switch.
        QCOMPARE(t.cgc->text(), QStringLiteral("11.222.333/0001-81"));
        QCOMPARE(estados.count(), 1);
    }

    // Only what the user changed is written: a null shown empty stays null, a masked field left alone keeps
    // its value, a read-only field is never written.
    void gravaSoOQueMudou()
    {
        Tela t(m_amb.dm());
        // The chain is ordered by EMPRESA, so grid row 1 is the entity with EMPRESA = 2 that the
        // queries below read.
        t.grade->irParaLinha(1);
        t.edicao->editar();
        t.cgc->setText(QStringLiteral("99.888.777/0001-66"));
        // setText works on a closed field too, so the widget now really differs from the row. Only
        // the read-only mark given when binding keeps this text out of the database.
        t.nome->setText(QStringLiteral("NÃO DEVE SER GRAVADO"));
        // The combo was at -1 for a null column; choosing index 1 turns the null into MS.
        t.uf->setCurrentIndex(1);
        // The argument is the message for a failed save, so the empty message list checked next
        // also shows that it was not used.
        QCOMPARE(t.edicao->salvar(QStringLiteral("falhou")), FormEdicao::Gravacao::Gravado);
        QVERIFY(m_amb.mensagens().isEmpty());
        // The counter of failed saves: it stays at 0 here and reaches 1 after the one refusal in
        // recusaDesfazTodasAsCadeias.
        QCOMPARE(Erros, 0);
        QVERIFY(!t.edicao->temAlteracoes());
        QVERIFY(!m_amb.dm().emTransacao());
        QCOMPARE(valorLido(QStringLiteral("SELECT CGC FROM TABEMPRESA WHERE EMPRESA = 2")),
                 QStringLiteral("99.888.777/0001-66"));
        // TRIM drops the trailing blanks a fixed-width column would give back, so the comparison
        // is with the bare two letters.
        QCOMPARE(valorLido(QStringLiteral("SELECT TRIM(UF_CRC_CONT) FROM TABEMPRESA WHERE EMPRESA = 2")),
                 QStringLiteral("MS"));
        QCOMPARE(valorLido(QStringLiteral("SELECT FAX FROM TABEMPRESA WHERE EMPRESA = 2")),
                 QStringLiteral("<null>"));
        QCOMPARE(valorLido(QStringLiteral("SELECT CPF_AUTORID FROM TABEMPRESA WHERE EMPRESA = 2")),
                 QStringLiteral("123.456.789-09"));
        QCOMPARE(valorLido(QStringLiteral("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = 2")),
                 QStringLiteral("CÂMARA MUNICIPAL DE VILA DEMONSTRAÇÃO"));
        // The other entity is untouched.
        QCOMPARE(valorLido(QStringLiteral("SELECT CGC FROM TABEMPRESA WHERE EMPRESA = 1")),
                 QStringLiteral("11.222.333/0001-81"));
    }

    void campoComMascara_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("gravado");
        QTest::newRow("com pontuação") << "529.982.247-25"
                                       << "529.982.247-25";
        // The mask supplies the punctuation: 52998224725 becomes 529.982.247-25 in the field, so
        // both ways of typing store the same text.
        QTest::newRow("só dígitos") << "52998224725"
                                    << "529.982.247-25";
        // An erased masked field still reads as "..-", its punctuation without digits. The form
        // has to store an empty string, neither that remainder nor a null, which valorLido would
        // show as "<null>".
        QTest::newRow("apagado") << ""
                                 << "";
    }

    void campoComMascara()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, gravado);
        Tela t(m_amb.dm());
        t.edicao->editar();
        t.cpf->clear();
        t.cpf->setText(digitado);
        QCOMPARE(t.edicao->salvar(QStringLiteral("falhou")), FormEdicao::Gravacao::Gravado);
        QCOMPARE(valorLido(QStringLiteral("SELECT CPF_AUTORID FROM TABEMPRESA WHERE EMPRESA = 1")), gravado);
    }

    void semAlteracoesConfirmaTransacaoVazia()
    {
        Tela t(m_amb.dm());
        t.edicao->editar();
        // A save with nothing pending has its own result, apart from Gravado and Falhou. It shows
        // no message and leaves no transaction open.
        QCOMPARE(t.edicao->salvar(QStringLiteral("falhou")), FormEdicao::Gravacao::SemAlteracoes);
        QVERIFY(m_amb.mensagens().isEmpty());
        QVERIFY(!m_amb.dm().emTransacao());
    }

    // Two lists saved together: when the database refuses a row of the second, the first is not written
    // either, the message is shown, and everything typed stays pending for another try.
    void recusaDesfazTodasAsCadeias()
    {
        Tela t(m_amb.dm());
        t.edicao->editar();
        t.cgc->setText(QStringLiteral("00.000.000/0001-91"));
        // The form changes the chain's current row, so the organ has to be chosen before
        // definirCampo.
        t.orgaos->irPara(0);
        // No widget is bound to the organs, so the value goes straight to the row, from 2 to 9.
        // Each chain now has one pending change.
        t.edicao->definirCampo(&t.orgaos, QStringLiteral("CODAUDESP"), 9);
        // Another user changes the organ in the meantime.
        QCOMPARE(
            AmbienteTelas::outro(QStringLiteral("UPDATE TABORGAO SET NOME = 'OUTRO NOME' WHERE EMPRESA = 1")),
            QVariant(true));

        // The other user changed NOME, not the CODAUDESP being saved, and the save is still
        // refused; putting NOME back is enough to let it through. So the update of this chain,
        // which has no declared key, also depends on values read earlier in columns the user did
        // not edit.
        QCOMPARE(t.edicao->salvar(QStringLiteral("Erro ao Gravar o Registro!")),
                 FormEdicao::Gravacao::Falhou);
        QCOMPARE(m_amb.notificador.registros.size(), 1);
        QCOMPARE(m_amb.notificador.registros[0].texto, QStringLiteral("Erro ao Gravar o Registro!"));
        QCOMPARE(m_amb.notificador.registros[0].titulo, QStringLiteral("Erro"));
        // Called for its effect: it takes the recorded message away, so the empty list expected
        // after the second save speaks of that save alone.
        m_amb.mensagens();
        QCOMPARE(Erros, 1);
        QVERIFY(!m_amb.dm().emTransacao());
        // The entity's own change met no conflict. It is missing from the database only because it
        // shared the transaction with the refused organ.
        QCOMPARE(valorLido(QStringLiteral("SELECT CGC FROM TABEMPRESA WHERE EMPRESA = 1")),
                 QStringLiteral("11.222.333/0001-81"));
        QCOMPARE(valorLido(QStringLiteral("SELECT CODAUDESP FROM TABORGAO WHERE EMPRESA = 1")),
                 QStringLiteral("2"));
        // A refused save must not mark rows as saved. If either count fell to 0 here, the second
        // attempt would leave that change out without a word.
        QCOMPARE(t.entidades->alteracoesPendentes(), 1);
        QCOMPARE(t.orgaos->alteracoesPendentes(), 1);
        QCOMPARE(t.cgc->text(), QStringLiteral("00.000.000/0001-91"));

        // The other user's change undone: the same changes save.
        QCOMPARE(AmbienteTelas::outro(
                     QStringLiteral("UPDATE TABORGAO SET NOME = 'PREFEITURA MUNICIPAL' WHERE EMPRESA = 1")),
                 QVariant(true));
        QCOMPARE(t.edicao->salvar(QStringLiteral("Erro ao Gravar o Registro!")),
                 FormEdicao::Gravacao::Gravado);
        QVERIFY(m_amb.mensagens().isEmpty());
        QCOMPARE(valorLido(QStringLiteral("SELECT CGC FROM TABEMPRESA WHERE EMPRESA = 1")),
                 QStringLiteral("00.000.000/0001-91"));
        QCOMPARE(valorLido(QStringLiteral("SELECT CODAUDESP FROM TABORGAO WHERE EMPRESA = 1")),
                 QStringLiteral("9"));
    }

    void salvarDentroDeTransacaoAberta()
    {
        Tela t(m_amb.dm());
        // The transaction is already open when salvar starts. The save has to join it and also
        // commit it: afterwards none is open and the value can be read from outside.
        QVERIFY(m_amb.dm().iniciarTransacao());
        t.edicao->editar();
        t.cgc->setText(QStringLiteral("00.000.000/0001-91"));
        QCOMPARE(t.edicao->salvar(QStringLiteral("falhou")), FormEdicao::Gravacao::Gravado);
        QVERIFY(!m_amb.dm().emTransacao());
        QCOMPARE(valorLido(QStringLiteral("SELECT CGC FROM TABEMPRESA WHERE EMPRESA = 1")),
                 QStringLiteral("00.000.000/0001-91"));
    }

    void cancelarDescartaEDesfaz()
    {
        Tela t(m_amb.dm());
        t.grade->irParaLinha(1);
        t.edicao->editar();
        t.cgc->setText(QStringLiteral("00.000.000/0001-91"));
        // Copies the typed text from the field to the chain's row. Without it the change would sit
        // only in the widget, and cancelling would have no pending row to discard.
        t.edicao->gravarCampos();
        // Gives cancelar a second thing to undo: it must roll back the open transaction as well as
        // drop the pending change.
        QVERIFY(m_amb.dm().iniciarTransacao());
        t.edicao->cancelar();
        // Cancelling comes first, so that the return to browsing refills the fields from the
        // restored row and not from the discarded one.
        t.edicao->consultar();
        QVERIFY(!t.edicao->temAlteracoes());
        QVERIFY(!m_amb.dm().emTransacao());
        QCOMPARE(t.entidades->atual(), 1); // still on the row
        QCOMPARE(t.cgc->text(), QStringLiteral("11.444.777/0001-61"));
    }

    void novoRegistroRecebeAChaveDoBanco()
    {
        // This chain belongs to the data module and is fetched by name, unlike the two that Tela
        // builds for itself.
        CadeiaDados &conselhos = m_amb.dm().cadeia(QStringLiteral("CdsConselho"));
        conselhos.abrir();
        const int antes = conselhos->quantidade(); // the demo's councils
        QWidget janela;
        // On the stack after its parent, so it is destroyed first and takes itself off the
        // window's list of children. Declared the other way round, the window would delete an
        // object it does not own.
        FormEdicao edicao(&janela);
        edicao.adicionarCadeia(&conselhos);
        QSignalSpy reaberta(&edicao, &FormEdicao::cadeiaReaberta);
        // CODIGO is left unset on purpose: the save must bring it from the database.
        const int linha = conselhos.acrescentar();
        conselhos->definir(linha, QStringLiteral("EMPRESA"), 1);
        conselhos->definir(linha, QStringLiteral("TIPO_CONSELHO"), QStringLiteral("SAÚDE"));
        conselhos->definir(linha, QStringLiteral("NATUREZA"), QStringLiteral("DELIBERATIVO"));
        conselhos->definir(linha, QStringLiteral("DATAINICIO"), QDate(2017, 2, 1));
        // editar was not called: salvar goes by the pending changes in the registered chains, not
        // by the state of the form.
        QCOMPARE(edicao.salvar(QStringLiteral("falhou")), FormEdicao::Gravacao::Gravado);
        // One reopening for the one chain with a new row. The re-read is what brings the generated
        // key into memory, and screens can use the signal to find their row again.
        QCOMPARE(reaberta.count(), 1);
        QCOMPARE(conselhos->quantidade(), antes + 1);
        // The index kept in linha may no longer hold after the re-read, so the new row is searched
        // for by its value.
        const int nova = conselhos->localizar(QStringLiteral("TIPO_CONSELHO"), QStringLiteral("SAÚDE"));
        QVERIFY(nova >= 0);
        QVERIFY(conselhos->inteiro(nova, QStringLiteral("CODIGO")) > 0);
    }

    void edicaoNaGradeEntraAoGravar()
    {
        Tela t(m_amb.dm());
        t.modelo->definirEditavel(true);
        t.grade->setEnabled(true);
        t.grade->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
        const int coluna = t.modelo->colunaDoCampo(QStringLiteral("BAIRRO"));
        QVERIFY(coluna >= 0);
        t.grade->edit(t.modelo->index(0, coluna));
        QVERIFY(FormEdicao::editandoCelula(t.grade));
        // The view places its cell editor inside the viewport, and for text Qt's default editor is
        // a QLineEdit.
        auto *editor = t.grade->viewport()->findChild<QLineEdit *>();
        QVERIFY(editor);
        // The text is only in the open editor and has not reached the model. salvar must close the
        // editor and take its text before looking for changes, or it would answer SemAlteracoes.
        editor->setText(QStringLiteral("JARDIM"));
        QCOMPARE(t.edicao->salvar(QStringLiteral("falhou")), FormEdicao::Gravacao::Gravado);
        QVERIFY(!FormEdicao::editandoCelula(t.grade));
        QCOMPARE(valorLido(QStringLiteral("SELECT BAIRRO FROM TABEMPRESA WHERE EMPRESA = 1")),
                 QStringLiteral("JARDIM"));
    }

    void saidaDoCampo()
    {
        QWidget janela;
        auto *campo = new QLineEdit(&janela);
        int vezes = 0;
        // The events are sent straight to the field, so neither a visible window nor real focus is
        // needed. The action sends another leave from inside itself; without the guard it would
        // call itself without end.
        FormEdicao::aoSairDoCampo(campo, [&] {
            ++vezes;
            // Leaving again while the action runs (a message box taking the focus) does not repeat it.
            QFocusEvent denovo(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(campo, &denovo);
        });
        QFocusEvent tab(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(campo, &tab);
        QCOMPARE(vezes, 1);
        // Focus lost because another window became active is not a leave: the user is still in the
        // field, and the count stays at 1.
        QFocusEvent janelaInativa(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(campo, &janelaInativa);
        QCOMPARE(vezes, 1);
        QFocusEvent clique(QEvent::FocusOut, Qt::MouseFocusReason);
        QApplication::sendEvent(campo, &clique);
        // A leave by mouse counts like one by Tab. Reaching 2 also shows that the guard is lifted
        // once the first action has ended, and that the nested event was ignored again.
        QCOMPARE(vezes, 2);
    }

    // The message of a leave runs its own event loop, in which the window that holds the field may close
    // and go (a work area of the main window closed meanwhile): the leave ends without touching the field,
    // and the focus change that led there ends on the control the user went to.
    void saidaDoCampoQueSomeDuranteAMensagem()
    {
        CaixasModais caixas;
        caixas.instalar(m_amb.notificador);
        QWidget principal;
        auto *l = new QVBoxLayout(&principal);
        // A QPointer turns null when its widget is deleted, which is how the test knows later that
        // the area has gone. The plain pointer campo is not usable after that point.
        QPointer<QWidget> area = new QWidget(&principal);
        area->setAttribute(Qt::WA_DeleteOnClose);
        auto *campo = new QLineEdit(area);
        (new QVBoxLayout(area))->addWidget(campo);
        auto *outro = new QLineEdit(&principal);
        l->addWidget(area);
        l->addWidget(outro);
        int vezes = 0;
        FormEdicao::aoSairDoCampo(campo, [&] {
            ++vezes;
            // A zero timer fires only once an event loop runs. It is queued before the message, so
            // the area closes inside the message's own loop, while the leave of its field is still
            // in progress.
            QTimer::singleShot(0, area, &QWidget::close);
            notificador().mensagem(QStringLiteral("Valor inválido"), TipoMensagem::Aviso,
                                   QStringLiteral("Atenção"));
        });
        principal.show();
        QApplication::setActiveWindow(&principal);
        campo->setFocus();
        QApplication::processEvents();
        // Checks the starting point: if the field did not have the focus, the Tab below would not
        // be a leave and the test would prove nothing.
        QCOMPARE(QApplication::focusWidget(), campo);

        QTest::keyClick(campo, Qt::Key_Tab);
        QApplication::processEvents();
        QVERIFY(!area);
        QCOMPARE(vezes, 1);
        QCOMPARE(m_amb.mensagens(), QStringList{QStringLiteral("Valor inválido")});
        QCOMPARE(caixas.comFoco, caixas.mostradas);
        // The message box took the activation, so the window is made active again before asking
        // who has the focus.
        QApplication::setActiveWindow(&principal);
        QApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), outro);
    }

    void perguntaDeDescarteComFormularioQueSome_data()
    {
        QTest::addColumn<bool>("escape"); // Escape in a field; otherwise the window is closed
        QTest::newRow("Escape") << true;
        QTest::newRow("fechar a janela") << false;
    }

    // The question whether an edit may be discarded runs its own event loop, in which the form may go (a
    // work area taken along by the end of the session): the key or the close ends there, without the
    // cancel button.
    void perguntaDeDescarteComFormularioQueSome()
    {
        QFETCH(bool, escape);
        CaixasModais caixas;
        caixas.instalar(m_amb.notificador);
        QWidget principal;
        auto *l = new QVBoxLayout(&principal);
        QPointer<QWidget> area = new QWidget(&principal);
        l->addWidget(area);
        auto *la = new QVBoxLayout(area);
        auto *campo = new QLineEdit(area);
        auto *cancelar = new QPushButton(area);
        la->addWidget(campo);
        la->addWidget(cancelar);
        auto *edicao = new FormEdicao(area);
        // The same button closes and cancels. Its clicks are counted below as the sign that the
        // form went on to cancel.
        edicao->definirBotaoFechar(cancelar, QStringLiteral("Fechar"), QStringLiteral("Cancelar"));
        // Puts the form in the state where Escape or closing leads to the question.
        edicao->editar();
        int cancelamentos = 0;
        connect(cancelar, &QPushButton::clicked, this, [&] { ++cancelamentos; });
        // Keeps the handler that caixas installed, so the replacement can call it after adding its
        // own step. The deletion is queued first, since the handler may not return until the box
        // has closed.
        const auto mostrar = m_amb.notificador.aoRegistrar;
        m_amb.notificador.aoRegistrar = [&](const NotificadorGravador::Registro &r) {
            QTimer::singleShot(0, &principal, [&] { area->deleteLater(); });
            mostrar(r);
        };
        // The answer is yes, which would normally go on to the cancel button. The count of 0 at
        // the end therefore comes from the form having gone, not from a refusal.
        m_amb.notificador.respostas << Botao::Sim;
        principal.show();
        QApplication::setActiveWindow(&principal);
        campo->setFocus();
        QApplication::processEvents();

        if (escape)
            QTest::keyClick(campo, Qt::Key_Escape);
        else
            area->close();
        QApplication::processEvents();
        QVERIFY(!area);
        QCOMPARE(m_amb.mensagens(), QStringList{QStringLiteral("Descartar as alterações do registro?")});
        QCOMPARE(caixas.comFoco, caixas.mostradas);
        QCOMPARE(cancelamentos, 0);
    }

    void consultaESomenteLeituraGuardamAsAlteracoes()
    {
        TabelaMemoria t(
            {DefCampo::texto(QStringLiteral("CODRE"), 13), DefCampo::inteiro(QStringLiteral("FICHA"))});
        t.acrescentar({QStringLiteral("1112.02.00.00"), 1});
        t.acrescentar({QStringLiteral("9999.00.00.00"), 2});
        t.acrescentar({QStringLiteral("1113.05.00.00"), 3});
        // Makes the three rows the original state. Otherwise the added rows would be pending too,
        // and the count of 1 checked below could not single out the edit of FICHA.
        t.mesclarAlteracoes();
        t.definir(2, QStringLiteral("FICHA"), 30);
        // The second argument asks for descending order: FICHA now runs 30, 2, 1, and the next
        // line makes the middle row current.
        t.ordenar({QStringLiteral("FICHA")}, true);
        t.irPara(1);
        TabelaMemoria nomes(
            {DefCampo::texto(QStringLiteral("NOMRE"), 100), DefCampo::texto(QStringLiteral("CODRE"), 13)});
        nomes.acrescentar({QStringLiteral("IPTU"), QStringLiteral("1112.02.00.00")});
        nomes.acrescentar({QStringLiteral("ISS"), QStringLiteral("1113.05.00.00")});
        // A second name for the same code: the look-up must take the first match, ISS.
        nomes.acrescentar({QStringLiteral("OUTRO ISS"), QStringLiteral("1113.05.00.00")});

        // Adds a field filled from another table by matching CODRE. The table has to be rebuilt
        // around it without losing the pending change, the current row or the order. The field is
        // named nomre but read below as NOMRE, so field names ignore case.
        FormEdicao::acrescentarConsulta(t, DefCampo::texto(QStringLiteral("nomre"), 100),
                                        {QStringLiteral("CODRE")}, nomes, {QStringLiteral("CODRE")},
                                        QStringLiteral("NOMRE"));
        FormEdicao::definirSomenteLeitura(t, {QStringLiteral("CODRE")});
        QCOMPARE(t.alteracoesPendentes(), 1);
        QCOMPARE(t.atual(), 1);
        QCOMPARE(t.camposOrdem(), QStringList{QStringLiteral("FICHA")});
        QStringList vistos;
        for (int i = 0; i < t.quantidade(); ++i)
            vistos << t.texto(i, QStringLiteral("FICHA")) + QLatin1Char('=') +
                          t.texto(i, QStringLiteral("NOMRE"));
        // In descending FICHA order: 30 has code 1113 and finds ISS, 2 has code 9999 with no name
        // and stays empty, 1 has code 1112 and finds IPTU.
        QCOMPARE(vistos, QStringList({"30=ISS", "2=", "1=IPTU"}));
        QVERIFY(t.campos()[t.indiceCampo(QStringLiteral("CODRE"))].somenteLeitura);
        QVERIFY(t.campos()[t.indiceCampo(QStringLiteral("nomre"))].somenteLeitura);
        QVERIFY(!t.campos()[t.indiceCampo(QStringLiteral("FICHA"))].somenteLeitura);
        // Cancelling still goes back to the original value.
        t.cancelarAlteracoes();
        // The row is found by its code, because a restored FICHA may change its place in the
        // order.
        QCOMPARE(t.texto(t.localizar(QStringLiteral("CODRE"), QStringLiteral("1113.05.00.00")),
                         QStringLiteral("FICHA")),
                 QStringLiteral("3"));
    }
};

} // namespace

// Supplies main with a QApplication. The .moc include after it is needed because the Q_OBJECT
// class is declared in a .cpp file.
QTEST_MAIN(TstFormEdicao)
#include "tst_formedicao.moc"
