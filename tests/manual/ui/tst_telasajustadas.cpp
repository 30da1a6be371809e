// Cada tela do menu de lançamentos manuais aberta numa tela de 1024×768: cabe na tela, os botões de
// confirmar e fechar (ou os seus equivalentes) ficam à vista e nenhum campo fica mais estreito do que o seu
// campo pede. Com APLIC_CAPTURAS=<pasta> cada tela é gravada como PNG nessa pasta.
#include "AjusteTela.h"
#include "AmbienteTelas.h"
#include "ItensListaManual.h"
#include "PastasTeste.h"
#include "UListaManual.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryFile>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// The captions of the buttons that confirm the form or leave it.
const QStringList LEGENDAS_SAIDA = {QStringLiteral("Confirmar"), QStringLiteral("Fechar"), QStringLiteral("Sair"),
                                    QStringLiteral("Gravar"),    QStringLiteral("Salvar"), QStringLiteral("Voltar")};
// Characters every edit field shows at least (or all of them, for a shorter field).
constexpr int MINIMO_CARACTERES = 4;

// The widget lies inside the visible part of every scroll area that holds it.
bool visivel(const QWidget *w)
{
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        const auto *area = qobject_cast<const QAbstractScrollArea *>(p->parentWidget());
        if (area && area->viewport() == p) {
            const QRect noViewport(w->mapTo(p, QPoint(0, 0)), w->size());
            if (!p->rect().contains(noViewport))
                return false;
        }
    }
    return true;
}

class TstTelasAjustadas : public QObject
{
    Q_OBJECT

    AmbienteTelas m_amb;

  private slots:
    void initTestCase()
    {
        prepararTravasFirebird();
        // As the program's application does.
        AjusteTela::instalar();
    }
    void init() { QVERIFY2(m_amb.preparar(), qPrintable(m_amb.motivo)); }
    void cleanup() { m_amb.liberar(); }

    void telaCabe_data()
    {
        QTest::addColumn<QString>("classe");
        for (const ItemListaManual &i : itensListaManual())
            if (i.acao == ItemListaManual::Acao::Formulario)
                QTest::newRow(qPrintable(i.codigo)) << i.classe;
    }
    void telaCabe()
    {
        QFETCH(QString, classe);
        QVERIFY(m_amb.criarReferencia());
        for (const QFileInfo &f : QDir(aplicFonte("/db/referencia")).entryInfoList(QDir::Files))
            QFile::copy(f.absoluteFilePath(), m_amb.pastaReferencia() + f.fileName());
        const auto forms = formsManuais();
        QVERIFY(forms.contains(classe));
        std::unique_ptr<QDialog> d(forms.value(classe)(nullptr));
        d->show();
        QApplication::processEvents();
        const QRect tela = d->screen()->availableGeometry();
        const QString capturas = qEnvironmentVariable("APLIC_CAPTURAS");
        if (!capturas.isEmpty())
            d->grab().save(capturas + QLatin1Char('/') + QString::fromLatin1(QTest::currentDataTag()) +
                           QLatin1Char('_') + classe + QStringLiteral(".png"));
        qInfo() << classe << d->frameGeometry() << tela;
        QVERIFY2(tela.contains(d->frameGeometry()),
                 qPrintable(QStringLiteral("%1x%2").arg(d->frameGeometry().width()).arg(d->frameGeometry().height())));

        // The buttons that confirm and close are in sight, inside the screen.
        int botoes = 0;
        for (QPushButton *b : d->findChildren<QPushButton *>()) {
            const QString texto = b->text().remove(QLatin1Char('&'));
            if (!b->isVisible() || !LEGENDAS_SAIDA.contains(texto))
                continue;
            ++botoes;
            QVERIFY2(visivel(b), qPrintable(texto));
            const QRect global(b->mapToGlobal(QPoint(0, 0)), b->size());
            QVERIFY2(tela.contains(global), qPrintable(texto));
        }
        QVERIFY(botoes > 0);

        // No edit field squeezed below what it shows: a masked field its whole mask, any field a few
        // characters, and never less than the width its field asked for.
        for (QLineEdit *e : d->findChildren<QLineEdit *>()) {
            if (!e->isVisible() || qobject_cast<QComboBox *>(e->parentWidget()) ||
                qobject_cast<QAbstractSpinBox *>(e->parentWidget()) || e->objectName() == QLatin1String("EdtFiltro"))
                continue;
            const int caracteres = e->inputMask().isEmpty() ? std::min(MINIMO_CARACTERES, e->maxLength())
                                                            : int(e->displayText().size());
            const int minimo = std::max(e->minimumWidth(), AjusteTela::larguraPara(e, caracteres) - 2);
            QVERIFY2(e->width() >= minimo,
                     qPrintable(QStringLiteral("%1: %2 < %3").arg(e->objectName()).arg(e->width()).arg(minimo)));
        }
        d->close();
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryFile config;
    if (!config.open())
        return 1;
    config.write(R"({"screens": [{"name": "tela", "x": 0, "y": 0, "width": 1024, "height": 768,
                     "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    config.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toUtf8());
    QApplication app(argc, argv);
    TstTelasAjustadas t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_telasajustadas.moc"
