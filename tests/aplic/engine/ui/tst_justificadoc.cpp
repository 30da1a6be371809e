// O editor das justificativas de documentos não enviados: uma pasta e um arquivo por tipo de envio,
// gravação a cada alteração aceita, campos obrigatórios e o arquivo ilegível guardado como .bak.
#include "Notificador.h"
#include "PacoteDados.h"
#include "UJustificaDoc.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Drives the justification form by filling its widgets and calling its handlers directly, then
// checks the outcome by reading the XML file back from disk with lerPacote and by the texts the
// notifier recorded. Each test builds its own Tela, so folder, notifier and form start fresh and
// no test sees another's rows. FormShow is the first step on the form, and a test that needs a
// file already there writes it before that call. Methods ending in _data supply the rows for the
// test of the same name.
class TstJustificaDoc : public QObject
{
    Q_OBJECT

    struct Tela {
        QTemporaryDir pasta;
        NotificadorGravador notificador;
        // Holds the address of the member above and must be declared after it. Members are
        // destroyed in reverse order, so the form goes first, while the notifier and its scope
        // still exist.
        NotificadorNoEscopo escopo{&notificador};
        TFrmJustificaDoc form;
        explicit Tela(const QString &tipo = QStringLiteral("Carga Inicial"))
        {
            // The trailing slash is part of the value: the status bar test appends the subfolder
            // straight to PathXML.
            form.PathXML = pasta.path() + QLatin1Char('/');
            form.Tipo = tipo;
        }
        QString arquivo(const QString &sub) const
        {
            return pasta.path() + QLatin1Char('/') + sub + QStringLiteral("/JUSTIFICATIVA_NAO_ENVIO_DOC.XML");
        }
        void escolher(const QString &tipo)
        {
            // The handler is called explicitly after the text is set, so the switch of kind has
            // run by the time this returns.
            form.ComboEnvio->setCurrentText(tipo);
            form.ComboEnvioChange();
        }
        // Goes through include, fill and confirm without checking the result, so that callers can
        // use it for refused records too.
        void incluir(const QString &pdf, int tipo, const QString &desc, const QString &cpf,
                     const QString &pagina = QString())
        {
            form.BtnIncluirClick();
            form.EdtNomeArqPDF->setText(pdf);
            // The code counts from 1 and the combo from 0: code 2 selects index 1. Code 0 gives
            // -1, which leaves nothing selected, as the required-field rows need.
            form.ComboTipoJust->setCurrentIndex(tipo - 1);
            form.EdtDescJustificativa->setText(desc);
            form.EdtCPF->setText(cpf);
            form.EdtPagina->setText(pagina);
            form.BtnConfirmarClick();
        }
    };

  private slots:
    void abrirCriaPastaEArquivoVazio_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("sub");
        QTest::newRow("inicial") << "Carga Inicial"
                                 << "CARGA_INICIAL";
        // The folder name is not just the kind in capitals: the cedilla is dropped here, and
        // "Tempestivos" loses its final s below.
        QTest::newRow("orcamento") << "Orçamento"
                                   << "ORCAMENTO";
        QTest::newRow("mensal") << "Mensal"
                                << "MENSAL";
        QTest::newRow("tempestivo") << "Tempestivos"
                                    << "TEMPESTIVO";
    }
    void abrirCriaPastaEArquivoVazio()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, sub);
        Tela t(tipo);
        t.form.FormShow();
        QVERIFY(QFile::exists(t.arquivo(sub)));
        QCOMPARE(lerPacote(t.arquivo(sub)).quantidade(), 0);
        // The expected text ends in a backslash even though PathXML ends in a forward slash.
        QCOMPARE(t.form.StatusBar->text(),
                 QStringLiteral("  Caminho do XML: ") + t.form.PathXML + sub + "\\");
    }

    void incluirGravaERecarrega()
    {
        Tela t;
        t.form.FormShow();
        t.incluir(QStringLiteral("DOC_2017_01.PDF"), 2, QStringLiteral("Arquivo extraviado"),
                  QStringLiteral("123"));
        QCOMPARE(t.notificador.textos().last(), QStringLiteral("Registro Gravado com Sucesso!!!"));
        QVERIFY(!t.form.emEdicao());
        const TabelaMemoria lida = lerPacote(t.arquivo(QStringLiteral("CARGA_INICIAL")));
        QCOMPARE(lida.quantidade(), 1);
        QCOMPARE(lida.texto(0, QStringLiteral("JNEDOC_NomeArqPDF")), QStringLiteral("DOC_2017_01.PDF"));
        QCOMPARE(lida.texto(0, QStringLiteral("JNEDOC_CodigoJustificativa")), QStringLiteral("2"));
        // The CPF is only required, never checked; an empty page link is accepted.
        QCOMPARE(lida.texto(0, QStringLiteral("CG_Identificacao")), QStringLiteral("123"));
        // QCOMPARE treats a null and an empty QString as equal, so either passes.
        QCOMPARE(lida.texto(0, QStringLiteral("JNEDOC_PaginaInternet")), QString());

        // Another kind has its own rows; coming back shows the first kind's again.
        t.escolher(QStringLiteral("Mensal"));
        QCOMPARE(t.form.dados().quantidade(), 0);
        t.escolher(QStringLiteral("Carga Inicial"));
        QCOMPARE(t.form.dados().quantidade(), 1);

        // Altering the row rewrites it in place.
        t.form.BtnAlterarClick();
        // Shows that altering loads the stored code back into the combo: code 2 becomes index 1.
        QCOMPARE(t.form.ComboTipoJust->currentIndex(), 1);
        t.form.EdtDescJustificativa->setText(QStringLiteral("Outra"));
        t.form.BtnConfirmarClick();
        const TabelaMemoria alterada = lerPacote(t.arquivo(QStringLiteral("CARGA_INICIAL")));
        QCOMPARE(alterada.quantidade(), 1);
        QCOMPARE(alterada.texto(0, QStringLiteral("JNEDOC_DescJustificativa")), QStringLiteral("Outra"));
    }

    void camposObrigatorios_data()
    {
        QTest::addColumn<QString>("pdf");
        QTest::addColumn<QString>("cpf");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("desc");
        QTest::addColumn<QString>("mensagem");
        // Each row fills one more field than the row before, which fixes the order of the checks:
        // PDF, CPF, kind, description. The "cpf" row also lacks kind and description, yet only the
        // CPF message is expected.
        QTest::newRow("pdf") << ""
                             << "" << 0 << ""
                             << "Campo \"Nome do Arquivo PDF\" Obrigatório!!!";
        QTest::newRow("cpf") << "A.PDF"
                             << "" << 0 << ""
                             << "Campo \"CPF do Responsável\" Obrigatório!!!";
        QTest::newRow("tipo") << "A.PDF"
                              << "1" << 0 << ""
                              << "Campo \"Tipo de Justificativa\" Obrigatório!!!";
        // Two spaces count as an empty description.
        QTest::newRow("desc") << "A.PDF"
                              << "1" << 1 << "  "
                              << "Campo \"Descrição da Justificativa\" Obrigatório!!!";
    }
    void camposObrigatorios()
    {
        QFETCH(QString, pdf);
        QFETCH(QString, cpf);
        QFETCH(int, tipo);
        QFETCH(QString, desc);
        QFETCH(QString, mensagem);
        Tela t;
        t.form.FormShow();
        // Drops anything recorded while opening, so the comparison below proves that confirming
        // gave exactly one message.
        t.notificador.registros.clear();
        t.incluir(pdf, tipo, desc, cpf);
        QCOMPARE(t.notificador.textos(), QStringList{mensagem});
        QVERIFY(t.form.emEdicao());
        QCOMPARE(lerPacote(t.arquivo(QStringLiteral("CARGA_INICIAL"))).quantidade(), 0);
        // Cancelling leaves the browse state with nothing written.
        t.form.BtnFecharClick();
        QVERIFY(!t.form.emEdicao());
        QCOMPARE(t.form.BtnFechar->text(), QStringLiteral("Fecha&r"));
    }

    void excluirUltimaDeixaArquivoVazio()
    {
        Tela t;
        t.form.FormShow();
        t.incluir(QStringLiteral("A.PDF"), 1, QStringLiteral("Grande"), QStringLiteral("1"));
        // The answer must be in place before the click, because the handler runs to its end inside
        // the call.
        t.notificador.respostas = {Botao::Sim};
        t.form.BtnExcluirClick();
        QCOMPARE(t.notificador.textos().last(), QStringLiteral("Registro Excluído com Sucesso!!!"));
        // Deleting the last row keeps the file, now with zero rows.
        QVERIFY(QFile::exists(t.arquivo(QStringLiteral("CARGA_INICIAL"))));
        QCOMPARE(lerPacote(t.arquivo(QStringLiteral("CARGA_INICIAL"))).quantidade(), 0);
        t.notificador.registros.clear();
        // With no rows left, the only text is the notice; no confirmation is asked.
        t.form.BtnExcluirClick();
        QCOMPARE(t.notificador.textos(),
                 QStringList{QStringLiteral("Não existem registros para excluir!!!")});
    }

    void arquivoIlegivelVaiParaBak()
    {
        Tela t;
        QDir().mkpath(t.pasta.path() + QStringLiteral("/CARGA_INICIAL"));
        const QString arquivo = t.arquivo(QStringLiteral("CARGA_INICIAL"));
        const QByteArray lixo("<DATAPACKET isto nao e um pacote");
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(lixo);
        f.close();
        // An older .bak is already there, and its "antigo" must give way to the newly unreadable
        // content.
        QFile velho(arquivo + QStringLiteral(".bak"));
        QVERIFY(velho.open(QIODevice::WriteOnly));
        velho.write("antigo");
        velho.close();

        t.form.FormShow();
        QFile bak(arquivo + QStringLiteral(".bak"));
        QVERIFY(bak.open(QIODevice::ReadOnly));
        QCOMPARE(bak.readAll(), lixo);
        // Checked before first() is used, since a failed QCOMPARE leaves the test and first()
        // needs a non-empty list.
        QCOMPARE(t.notificador.registros.size(), 1);
        QCOMPARE(t.notificador.registros.first().tipo, TipoMensagem::Aviso);
        QVERIFY(t.notificador.registros.first().texto.contains(arquivo + QStringLiteral(".bak")));
        // A readable file without rows has taken the place of the damaged one.
        QCOMPARE(lerPacote(arquivo).quantidade(), 0);
    }
};

} // namespace

QTEST_MAIN(TstJustificaDoc)
#include "tst_justificadoc.moc"
