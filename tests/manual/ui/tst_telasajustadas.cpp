// Cada tela do menu de lançamentos manuais aberta numa tela de 1024×768: cabe na tela, os botões de
// confirmar e fechar (ou os seus equivalentes) ficam à vista e nenhum campo fica mais estreito do que o seu
// campo pede; uma descrição longa ao lado de um campo não move nem aperta campo, lista ou grade, e as grades
// têm espaço para serem lidas. Com APLIC_CAPTURAS=<pasta> cada tela é gravada como PNG nessa pasta.
#include "AjusteTela.h"
#include "AmbienteTelas.h"
#include "ConferenciaTela.h"
#include "ItensListaManual.h"
#include "PastasTeste.h"
#include "RotuloDescricao.h"
#include "UListaManual.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QHash>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryFile>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

using namespace conferencia_tela;

// The least width of a grid: a code and a name side by side.
constexpr int LARGURA_MINIMA_GRADE = 200;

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
        const QList<QPushButton *> botoes = botoesSaida(d.get());
        QVERIFY(!botoes.isEmpty());
        for (QPushButton *b : botoes) {
            QVERIFY2(visivel(b), qPrintable(b->text()));
            QVERIFY2(tela.contains(QRect(b->mapToGlobal(QPoint(0, 0)), b->size())), qPrintable(b->text()));
        }

        // No edit field squeezed below what it shows.
        const QStringList estreitos = camposEstreitos(d.get());
        QVERIFY2(estreitos.isEmpty(), qPrintable(estreitos.join(QStringLiteral("; "))));

        // A long description shown beside a field (a council's, a revenue's name) takes the room left:
        // no field, list or grid moves or shrinks, and the window keeps its size.
        const auto descricoes = d->findChildren<RotuloDescricao *>();
        if (!descricoes.isEmpty()) {
            const auto onde = [&d](const QWidget *w) { return QRect(w->mapTo(d.get(), QPoint(0, 0)), w->size()); };
            QHash<QWidget *, QRect> antes;
            for (QWidget *w : d->findChildren<QWidget *>())
                if (w->isVisible() && (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) ||
                                       qobject_cast<QAbstractItemView *>(w)))
                    antes.insert(w, onde(w));
            const QSize tamanho = d->size();
            for (RotuloDescricao *r : descricoes)
                r->setText(QStringLiteral("CONSELHO MUNICIPAL DE ACOMPANHAMENTO E CONTROLE SOCIAL DO FUNDO DE "
                                          "MANUTENÇÃO E DESENVOLVIMENTO DA EDUCAÇÃO BÁSICA E DE VALORIZAÇÃO"));
            QApplication::processEvents();
            QCOMPARE(d->size(), tamanho);
            for (auto it = antes.cbegin(); it != antes.cend(); ++it)
                QVERIFY2(onde(it.key()) == it.value(), qPrintable(it.key()->objectName()));
        }

        // Grids keep room to be read: a code and a name wide, and a whole row in sight below the header.
        for (QAbstractItemView *g : d->findChildren<QAbstractItemView *>()) {
            if (!g->isVisible() || qobject_cast<QHeaderView *>(g) || qobject_cast<QComboBox *>(g->parentWidget()) ||
                (g->parentWidget() && qobject_cast<QComboBox *>(g->parentWidget()->parentWidget())))
                continue;
            QVERIFY2(g->width() >= LARGURA_MINIMA_GRADE && g->viewport()->height() >= g->fontMetrics().height() + 4,
                     qPrintable(QStringLiteral("%1: %2x%3").arg(g->objectName()).arg(g->width()).arg(g->height())));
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
