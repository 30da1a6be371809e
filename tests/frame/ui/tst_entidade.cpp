// The entity configuration screen against a copy of the template database: browse and edit states, the
// save of the row (and a refused save), cancelling, the CPF warnings, the grid colours and the keyboard
// moves of its fields.
#include "AmbienteTelas.h"
#include "CadeiaDados.h"
#include "CaixasModais.h"
#include "CoresTela.h"
#include "FormEdicao.h"
#include "GradeDados.h"
#include "ModeloTabela.h"
#include "UEntidade.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Reads one column of TABEMPRESA straight from the database, so a case can compare what was stored
// with what the form shows. The column name is joined into the SQL because an identifier cannot be
// a bound parameter, so pass only literal column names; the entity number is bound. TRIM drops
// surrounding blanks before the comparison.
QString coluna(const QString &campo, int empresa)
{
    const QVariant v = AmbienteTelas::outro(QStringLiteral("SELECT TRIM(") + campo +
                                                QStringLiteral(") FROM TABEMPRESA WHERE EMPRESA = ?"),
                                            {empresa});
    // NULL comes back as the text "<null>", so that it cannot be mistaken for an empty string;
    // cpfConferidoAoSair relies on this for the empty CPF.
    return v.isNull() ? QStringLiteral("<null>") : v.toString();
}

// Delivers a focus-out to the widget at once, without moving the real focus and without the widget
// having to hold it. The event can live on the stack because sendEvent returns only after it was
// handled and does not take ownership.
void sairDe(QWidget *w)
{
    QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &saida);
}

// The cases share m_amb, but init() prepares it and cleanup() releases it around each test
// function and each data row, so a case may change the rows freely without disturbing the next
// one.
class TstEntidade : public QObject
{
    Q_OBJECT

    AmbienteTelas m_amb;

    // The screen shown and active, so that focus moves as it does for the user.
    static void mostrar(TFrmEntidade &f)
    {
        // The order matters: the window is shown, then made active, then the pending events run.
        // Keyboard focus belongs to the active window, so without this the checks on
        // QApplication::focusWidget() would have nothing to rely on.
        f.show();
        QApplication::setActiveWindow(&f);
        QApplication::processEvents();
    }

  private slots:
    // Runs once for the whole program, before the first init() calls preparar().
    void initTestCase() { prepararTravasFirebird(); }
    void init()
    {
        // A failed check here makes Qt Test skip the case that follows, so no case runs on an
        // environment that was not prepared; motivo supplies the text of the failure.
        QVERIFY2(m_amb.preparar(), qPrintable(m_amb.motivo));
        // Only the demo's prefeitura and câmara, the rows these cases browse and edit.
        QCOMPARE(AmbienteTelas::outro(QStringLiteral("DELETE FROM TABEMPRESA WHERE EMPRESA NOT IN (1, 2)")),
                 QVariant(true));
    }
    // Runs after a failed case too. The forms are locals of their cases, or children of such a
    // local, so they are already destroyed when the environment is released.
    void cleanup() { m_amb.liberar(); }

    // Pins the state the screen opens in: first tab, first entity, fields locked, and only the
    // buttons that make sense while browsing enabled. The other cases start from this state.
    void abreEmConsulta()
    {
        TFrmEntidade f;
        mostrar(f);
        QCOMPARE(f.windowTitle(), QStringLiteral("Configurações da Entidade"));
        QCOMPARE(f.LblTitulo->text(), QStringLiteral("Configurações da Entidade"));
        QCOMPARE(f.PageControl1->count(), 6);
        QCOMPARE(f.PageControl1->tabText(5), QStringLiteral("Secretário de Finanças"));
        QCOMPARE(f.PageControl1->currentIndex(), 0);
        QCOMPARE(f.edicao()->estado(), FormEdicao::Estado::Consulta);
        QCOMPARE(f.DBGrid1->modelo()->rowCount(), 2);
        QCOMPARE(f.campo(QStringLiteral("EMPRESA"))->text(), QStringLiteral("1"));
        QCOMPARE(f.campo(QStringLiteral("COD_TCE"))->text(), QStringLiteral("1111111"));
        QCOMPARE(f.campo(QStringLiteral("CPF_CONT"))->text(), QStringLiteral("529.982.247-25"));
        QCOMPARE(f.CbUF_CRC_CONT->currentText(), QStringLiteral("MT"));
        QCOMPARE(f.CbUF_CRC_CONT->count(), 27);
        QVERIFY(!f.campo(QStringLiteral("CGC"))->isEnabled());
        QVERIFY(f.BtnAlterar->isEnabled());
        QVERIFY(!f.BtnConfirmar->isEnabled());
        QVERIFY(f.BtnFechar->isEnabled());
        QCOMPARE(f.BtnFechar->text(), QStringLiteral("Fechar"));
        // The grid's colours: odd and even record numbers, and the selected cell.
        const CoresGrade cores = f.DBGrid1->modelo()->cores();
        // deBGR takes the red from the lowest byte. 15134703 is 0xE6EFEF, which gives red 239,
        // green 239, blue 230; 15726583 is 0xEFF7F7, giving 247, 247, 239; 10280695 is 0x9CDEF7,
        // giving 247, 222, 156.
        QCOMPARE(cores.impar, CoresTela::deBGR(15134703));
        QCOMPARE(cores.par, CoresTela::deBGR(15726583));
        QCOMPARE(cores.selecao, CoresTela::deBGR(10280695));
        // Picking another row in the grid shows it.
        f.DBGrid1->irParaLinha(1);
        // Grid rows count from zero, so irParaLinha(1) is the second row, entity 2. The field must
        // follow the grid's current row with no further call.
        QCOMPARE(f.campo(QStringLiteral("NOME"))->text(),
                 QStringLiteral("CÂMARA MUNICIPAL DE VILA DEMONSTRAÇÃO"));
    }

    // Edits entity 2 through the form, then checks the result twice: by SQL that does not pass
    // through the form, and through a second form that has to read the row again.
    void alterarConfirmarERelera()
    {
        TFrmEntidade f;
        mostrar(f);
        f.DBGrid1->irParaLinha(1);
        // Leaves the first tab on purpose. Only then does the check for index 0 below prove that
        // BtnAlterar brings the first tab back, where the focus goes to CGC.
        f.PageControl1->setCurrentIndex(3);
        f.BtnAlterar->click();
        QCOMPARE(f.edicao()->estado(), FormEdicao::Estado::Edicao);
        QCOMPARE(f.PageControl1->currentIndex(), 0);
        QCOMPARE(QApplication::focusWidget(), f.campo(QStringLiteral("CGC")));
        QCOMPARE(f.BtnFechar->text(), QStringLiteral("Cancelar"));
        QVERIFY(f.BtnConfirmar->isEnabled());
        QVERIFY(!f.BtnAlterar->isEnabled());
        // The grid is locked during an edit, so the current row cannot change under the typed
        // values.
        QVERIFY(!f.DBGrid1->isEnabled());
        // EMPRESA and NOME stay locked in the edit state as well; the other fields set below are
        // the ones this case changes.
        QVERIFY(!f.campo(QStringLiteral("EMPRESA"))->isEnabled());
        QVERIFY(!f.campo(QStringLiteral("NOME"))->isEnabled());

        f.campo(QStringLiteral("COD_TCE"))->setText(QStringLiteral("2222333"));
        f.campo(QStringLiteral("NOME_CONT"))->setText(QStringLiteral("ANA PAULA DIAS"));
        // Typed as bare digits but expected in the table as 529.982.247-25, so the punctuation has
        // to be added on the way from the field to the row.
        f.campo(QStringLiteral("CPF_TESOU"))->setText(QStringLiteral("52998224725"));
        // The leading zeros must survive: a conversion to a number anywhere on the way would store
        // 123.
        f.campo(QStringLiteral("MATR_ORDENA"))->setText(QStringLiteral("00123"));
        f.campo(QStringLiteral("EMAIL_FINAN"))->setText(QStringLiteral("financas@vila.mt.gov.br"));
        f.CbUF_CRC_CONT->setCurrentText(QStringLiteral("GO"));
        f.BtnConfirmar->click();
        QVERIFY(m_amb.mensagens().isEmpty());
        QCOMPARE(f.edicao()->estado(), FormEdicao::Estado::Consulta);
        QCOMPARE(f.BtnFechar->text(), QStringLiteral("Fechar"));
        // A save must not leave its transaction open, whether it succeeds or is refused; the other
        // saving cases check the same.
        QVERIFY(!m_amb.dm().emTransacao());

        QCOMPARE(coluna(QStringLiteral("COD_TCE"), 2), QStringLiteral("2222333"));
        QCOMPARE(coluna(QStringLiteral("NOME_CONT"), 2), QStringLiteral("ANA PAULA DIAS"));
        QCOMPARE(coluna(QStringLiteral("CPF_TESOU"), 2), QStringLiteral("529.982.247-25"));
        QCOMPARE(coluna(QStringLiteral("MATR_ORDENA"), 2), QStringLiteral("00123"));
        QCOMPARE(coluna(QStringLiteral("EMAIL_FINAN"), 2), QStringLiteral("financas@vila.mt.gov.br"));
        QCOMPARE(coluna(QStringLiteral("UF_CRC_CONT"), 2), QStringLiteral("GO"));
        // Entity 1 keeps its code, which shows that the update reached only the row being edited.
        QCOMPARE(coluna(QStringLiteral("COD_TCE"), 1), QStringLiteral("1111111")); // the other entity

        TFrmEntidade outra;
        mostrar(outra);
        outra.DBGrid1->irParaLinha(1);
        QCOMPARE(outra.campo(QStringLiteral("COD_TCE"))->text(), QStringLiteral("2222333"));
        QCOMPARE(outra.CbUF_CRC_CONT->currentText(), QStringLiteral("GO"));
    }

    // Confirming an untouched row is not an error: the form returns to browsing with no message
    // and no transaction left open.
    void confirmarSemMudarNada()
    {
        TFrmEntidade f;
        mostrar(f);
        f.BtnAlterar->click();
        f.BtnConfirmar->click();
        QVERIFY(m_amb.mensagens().isEmpty());
        QCOMPARE(f.edicao()->estado(), FormEdicao::Estado::Consulta);
        QVERIFY(!m_amb.dm().emTransacao());
    }

    // Another user changed the row after the screen read it: the save is refused and rolled back, the
    // screen stays in the edit state with what was typed, and the other entity is untouched.
    void gravacaoRecusadaMantemOQueFoiDigitado()
    {
        TFrmEntidade f;
        mostrar(f);
        f.BtnAlterar->click();
        f.campo(QStringLiteral("BAIRRO"))->setText(QStringLiteral("JARDIM DAS FLORES"));
        // Changes FONE while the form is editing BAIRRO. The two changes touch different columns
        // of the same row, so the refusal cannot depend only on the columns the user edited.
        QCOMPARE(AmbienteTelas::outro(
                     QStringLiteral("UPDATE TABEMPRESA SET FONE = '(65)3999-9999' WHERE EMPRESA = 1")),
                 QVariant(true));
        f.BtnConfirmar->click();
        // The count is checked before the entries are indexed, since QCOMPARE leaves the function
        // on failure and registros[0] needs an entry.
        QCOMPARE(m_amb.notificador.registros.size(), 1);
        QCOMPARE(m_amb.notificador.registros[0].texto, QStringLiteral("Erro ao Gravar o Registro!"));
        QCOMPARE(m_amb.notificador.registros[0].titulo, QStringLiteral("Erro"));
        QCOMPARE(m_amb.notificador.registros[0].tipo, TipoMensagem::Erro);
        // Called for its effect, not its result: it empties the list of messages, as the two calls
        // in cancelarDepoisDeCpfErrado show, where the second one finds nothing.
        m_amb.mensagens();
        QCOMPARE(f.edicao()->estado(), FormEdicao::Estado::Edicao);
        QCOMPARE(f.campo(QStringLiteral("BAIRRO"))->text(), QStringLiteral("JARDIM DAS FLORES"));
        // The refused change is still pending in the data chain, so the user can either try again
        // or cancel; cancelling below brings this count to zero.
        QCOMPARE(f.cadeia()->alteracoesPendentes(), 1);
        QVERIFY(!m_amb.dm().emTransacao());
        // The rollback leaves the old BAIRRO and the other user's FONE in the table, so neither
        // change has overwritten the other.
        QCOMPARE(coluna(QStringLiteral("BAIRRO"), 1), QStringLiteral("CENTRO"));
        QCOMPARE(coluna(QStringLiteral("FONE"), 1), QStringLiteral("(65)3999-9999"));

        // "Cancelar" drops it.
        f.BtnFechar->click();
        QCOMPARE(f.edicao()->estado(), FormEdicao::Estado::Consulta);
        QCOMPARE(f.cadeia()->alteracoesPendentes(), 0);
        QCOMPARE(f.campo(QStringLiteral("BAIRRO"))->text(), QStringLiteral("CENTRO"));
        QCOMPARE(coluna(QStringLiteral("BAIRRO"), 1), QStringLiteral("CENTRO"));
    }

    // BtnFechar has two roles. In the edit state the first click discards the typing and keeps the
    // window open; only a second click, now in the browse state, closes it.
    void cancelarDescartaEFecharFecha()
    {
        TFrmEntidade f;
        mostrar(f);
        f.BtnAlterar->click();
        f.campo(QStringLiteral("CEP"))->setText(QStringLiteral("78999-000"));
        f.BtnFechar->click();
        QCOMPARE(f.edicao()->estado(), FormEdicao::Estado::Consulta);
        QCOMPARE(f.BtnFechar->text(), QStringLiteral("Fechar"));
        QCOMPARE(f.campo(QStringLiteral("CEP"))->text(), QStringLiteral("78000-000"));
        QVERIFY(!m_amb.dm().emTransacao());
        QVERIFY(f.isVisible());
        f.BtnFechar->click();
        QVERIFY(!f.isVisible());
        QCOMPARE(coluna(QStringLiteral("CEP"), 1), QStringLiteral("78000-000"));
    }

    void cpfConferidoAoSair_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("aviso"); // empty: none
        const auto &campos = TFrmEntidade::camposCPF();
        // One row for each CPF field the form declares, so a field added to camposCPF() is tested
        // without a change here. The number is wrong only in its last digit: the check digits of
        // 123.456.789 are 09, not 00. newRow copies the tag, so the temporary string is enough.
        for (const auto &[campo, mensagem] : campos)
            QTest::newRow(qPrintable(campo + QStringLiteral(" errado")))
                << campo << "123.456.789-00" << mensagem;
        QTest::newRow("incompleto") << "CPF_AUTORID"
                                    << "111.444"
                                    << "Campo CPF DA AUTORIDADE Inválido!";
        // A valid number: 111.444.777 has the check digits 35, so no warning is expected.
        QTest::newRow("certo") << "CPF_CONT"
                               << "111.444.777-35"
                               << "";
        // An empty CPF counts as not filled in: it gives no warning and is stored as NULL.
        QTest::newRow("vazio") << "CPF_FINAN"
                               << ""
                               << "";
    }

    // A wrong CPF is told and the focus goes back to it, but it does not stop the save.
    void cpfConferidoAoSair()
    {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, aviso);
        TFrmEntidade f;
        mostrar(f);
        f.BtnAlterar->click();
        QLineEdit *e = f.campo(campo);
        // The field's parent must be the tab page itself, because setCurrentWidget accepts only a
        // page of the tab widget. A field moved into a group box on that page would break this
        // line.
        f.PageControl1->setCurrentWidget(e->parentWidget());
        e->clear();
        e->setText(texto);
        e->setFocus();
        QCOMPARE(QApplication::focusWidget(), e);
        f.campo(QStringLiteral("CGC"))->setFocus(); // leaving it
        // Lets whatever the check has queued run before the messages and the focus are read.
        QApplication::processEvents();
        if (aviso.isEmpty()) {
            QVERIFY(m_amb.mensagens().isEmpty());
        } else {
            QCOMPARE(m_amb.notificador.registros.size(), 1);
            QCOMPARE(m_amb.notificador.registros[0].texto, aviso);
            QCOMPARE(m_amb.notificador.registros[0].titulo, QStringLiteral("Atenção"));
            m_amb.mensagens();
            QCOMPARE(QApplication::focusWidget(), e);
        }
        f.BtnConfirmar->click();
        QCOMPARE(f.edicao()->estado(), FormEdicao::Estado::Consulta);
        // Compares with what the field shows rather than with texto, so the case does not depend
        // on how the field formats an incomplete number.
        QCOMPARE(coluna(campo, 1), texto.isEmpty() ? QStringLiteral("<null>") : e->text());
    }

    // After the warning the focus is back on the wrong CPF; "Cancelar" drops it without warning again.
    void cancelarDepoisDeCpfErrado()
    {
        TFrmEntidade f;
        mostrar(f);
        f.BtnAlterar->click();
        QLineEdit *e = f.campo(QStringLiteral("CPF_AUTORID"));
        f.PageControl1->setCurrentWidget(e->parentWidget());
        e->setText(QStringLiteral("123.456.789-00"));
        e->setFocus();
        f.campo(QStringLiteral("CGC"))->setFocus();
        QApplication::processEvents();
        QCOMPARE(m_amb.mensagens(), QStringList{QStringLiteral("Campo CPF DA AUTORIDADE Inválido!")});
        QCOMPARE(QApplication::focusWidget(), e);

        QCOMPARE(f.BtnFechar->text(), QStringLiteral("Cancelar"));
        // A real mouse click, not click(): click() only triggers the button, while a mouse press
        // can also take the focus from the field. That is the path on which a second warning could
        // appear.
        QTest::mouseClick(f.BtnFechar, Qt::LeftButton);
        QApplication::processEvents();
        QVERIFY(m_amb.mensagens().isEmpty());
        QCOMPARE(f.edicao()->estado(), FormEdicao::Estado::Consulta);
        QCOMPARE(f.BtnFechar->text(), QStringLiteral("Fechar"));
    }

    // The warning of a wrong CPF runs its own event loop, in which the work area may go (the main window
    // closes it when the session ends): the check ends with the warning, nothing of the form is touched, and
    // the click that left the field (on a button of the main window) is still the user's.
    void cpfErradoComAreaQueSomeDuranteOAviso()
    {
        const QString gravado = coluna(QStringLiteral("CPF_CONT"), 1);
        CaixasModais caixas;
        caixas.instalar(m_amb.notificador);
        QWidget principal;
        auto *layout = new QVBoxLayout(&principal);
        // The QPointer turns null when the form is destroyed, which is how the case sees that it
        // is gone. If the form survived, its parent principal would free it.
        QPointer<TFrmEntidade> f = new TFrmEntidade(&principal);
        auto *botao = new QPushButton(QStringLiteral("Gerar"), &principal);
        layout->addWidget(f);
        layout->addWidget(botao);
        int cliques = 0;
        connect(botao, &QPushButton::clicked, this, [&] { ++cliques; });
        principal.show();
        QApplication::setActiveWindow(&principal);
        QApplication::processEvents();
        f->BtnAlterar->click();
        QLineEdit *e = f->campo(QStringLiteral("CPF_CONT"));
        f->PageControl1->setCurrentWidget(e->parentWidget());
        e->setFocus();
        // Selects the stored CPF so that the typed digits replace it instead of being added to it.
        e->selectAll();
        QTest::keyClicks(e, QStringLiteral("12345678900"));
        // Keeps the handler already in place so that the replacement can still call it. This local
        // hides the class's own mostrar() for the rest of the function.
        const auto mostrar = m_amb.notificador.aoRegistrar;
        m_amb.notificador.aoRegistrar = [&](const NotificadorGravador::Registro &r) {
            // The deletion is queued before the box opens, so it runs inside the box's own event
            // loop while the field's check is still on the call stack. The timer's context is
            // principal, not the form, because the form is what gets deleted.
            QTimer::singleShot(0, &principal, [&] { delete f; });
            mostrar(r);
        };

        // The press takes the focus from the CPF field and so sets off the warning and the
        // deletion; the button must still count exactly one click after that.
        QTest::mouseClick(botao, Qt::LeftButton);
        QApplication::processEvents();
        QVERIFY(!f);
        QCOMPARE(m_amb.mensagens(), QStringList{QStringLiteral("Campo CPF DO CONTADOR Inválido!")});
        QCOMPARE(caixas.comFoco, caixas.mostradas);
        QCOMPARE(cliques, 1);
        // Nothing typed was saved.
        QCOMPARE(coluna(QStringLiteral("CPF_CONT"), 1), gravado);
    }

    void cpfNaoConferidoEmConsulta()
    {
        TFrmEntidade f;
        mostrar(f);
        QVERIFY(AmbienteTelas::outro(QStringLiteral("UPDATE TABEMPRESA SET CPF_CONT = '123.456.789-00'"))
                    .toBool());
        sairDe(f.campo(QStringLiteral("CPF_CONT")));
        QVERIFY(m_amb.mensagens().isEmpty());
    }

    void tecladoMoveEntreCampos()
    {
        TFrmEntidade f;
        mostrar(f);
        f.BtnAlterar->click();
        QLineEdit *cgc = f.campo(QStringLiteral("CGC"));
        QCOMPARE(QApplication::focusWidget(), cgc);
        QTest::keyClick(cgc, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.campo(QStringLiteral("ENDERECO")));
        // Each key goes to the widget the previous step left focused, so the path is CGC,
        // ENDERECO, BAIRRO and back to ENDERECO. The comparison before it guarantees that this
        // pointer is not null.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), f.campo(QStringLiteral("BAIRRO")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), f.campo(QStringLiteral("ENDERECO")));
    }
};

} // namespace

// Creates the QApplication that widgets need. The .moc file is included after it because a class
// with Q_OBJECT declared in a .cpp file needs its generated code in the same file.
QTEST_MAIN(TstEntidade)
#include "tst_entidade.moc"
