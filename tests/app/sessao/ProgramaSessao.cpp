// programa-sessao: the program's main window with the two work areas the test of the end of a desktop
// session needs (tests/app/tst_fimsessao.cpp), and a user played in the program itself, so that the test
// drives only the session manager. Laid out in the demo installation's program folder, as the program.
//
//     programa-sessao licitacoes|edicao Sim|Não
//     programa-sessao carga|lrf Sim|Não <folder>
//
// licitacoes: the generator form ("BtnGerar"), the immediate-delivery load chosen, "Licitações" pressed:
// the procurement picker runs its own event loop above the work area. edicao: "Entidades", "Alterar" and
// a new district typed, an edit not saved. carga: the generator form running the monthly load of January
// for entity 0001 into the folder given, each file made a little slower than it is (CARGA_LENTA_MS), so
// that the test has time to act while it runs; "fim da carga" goes out when the run is over. lrf: "LRF
// Cidadão" writing the portal files of every entity into the folder given, each step between two files made a
// little slower (LRF_LENTA_MS); "fim da geração" goes out when the run is over. Once there,
// the line "pronto" goes to standard output. Every
// message box shown afterwards (the work area's question when the session ends) goes to standard output as
// "pergunta: <text>" and is answered with the button the second argument names. With edicao, what the work
// area holds goes out as "estado: <text>" each time it changes (estadoDaEntidade), and "pedido da sessão"
// once the main window has answered a save request of the session manager. Ends as the program does: with
// the code of its event loop.
#include "Aplicacao.h"
#include "BaseDados.h"
#include "DadosAplic2017.h"
#include "Encerramento.h"
#include "FormEdicao.h"
#include "FormsAuxiliares.h"
#include "FormsConfiguracao.h"
#include "GruposGeradores.h"
#include "NotificadorTelas.h"
#include "RegistroGeradores.h"
#include "SinaisComoNoPrograma.h"
#include "SistemaArquivos.h"
#include "TiposCarga.h"
#include "UAplic2017.h"
#include "UEntidade.h"
#include "ULRF2017.h"
#include "ULicittemp.h"
#include "UPrincipalMT8.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSessionManager>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace
{

constexpr int INTERVALO_MS = 20;
constexpr int CARGA_LENTA_MS = 150;
constexpr int LRF_LENTA_MS = 200;

void escrever(const QString &linha)
{
    std::fputs((linha + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

// Runs acao every INTERVALO_MS until it returns true.
void aCada(QObject *contexto, std::function<bool()> acao)
{
    auto *relogio = new QTimer(contexto);
    relogio->setInterval(INTERVALO_MS);
    QObject::connect(relogio, &QTimer::timeout, contexto, [relogio, acao = std::move(acao)] {
        if (acao())
            relogio->deleteLater();
    });
    relogio->start();
}

// The open work area's form, once the button has opened it.
template <typename T> T *abrir(TFrmPrincipalMT8 &principal, const char *botao)
{
    auto *b = principal.findChild<QAbstractButton *>(QLatin1String(botao));
    if (!b)
        return nullptr;
    b->click();
    QMdiSubWindow *filho = principal.filhoAtivo();
    return filho ? qobject_cast<T *>(filho->widget()) : nullptr;
}

// The procurement picker above the generator form; "pronto" once its loop runs.
bool abrirLicitacoes(TFrmPrincipalMT8 &principal)
{
    auto *gerador = abrir<TFrmAplic2017>(principal, "BtnGerar");
    if (!gerador)
        return false;
    const int imediato = gerador->ComboTIPO->findText(QStringLiteral("CARGA DE ENVIO IMEDIATO"));
    gerador->ComboTIPO->setCurrentIndex(imediato);
    emit gerador->ComboTIPO->activated(imediato);
    if (!gerador->BtnLicitacao->isEnabled())
        return false;
    aCada(&principal, [] {
        auto *licitacoes = qobject_cast<TFrmLicitTemp *>(QApplication::activeModalWidget());
        if (!licitacoes || !licitacoes->isVisible())
            return false;
        escrever(QStringLiteral("pronto"));
        return true;
    });
    // Pressed from the event loop, as a click is: the picker's loop runs above it.
    QMetaObject::invokeMethod(gerador->BtnLicitacao, &QAbstractButton::click, Qt::QueuedConnection);
    return true;
}

// An entity's district changed and not saved.
bool editarEntidade(TFrmPrincipalMT8 &principal)
{
    auto *entidade = abrir<TFrmEntidade>(principal, "BtnEntidade");
    if (!entidade)
        return false;
    entidade->BtnAlterar->click();
    QLineEdit *bairro = entidade->campo(QStringLiteral("BAIRRO"));
    if (!bairro || bairro->isReadOnly())
        return false;
    bairro->setFocus();
    bairro->selectAll();
    QTest::keyClicks(bairro, QStringLiteral("JARDIM DAS FLORES"));
    escrever(QStringLiteral("pronto"));
    return true;
}

// The open work area as the user sees it: "Entidades, edição, <district>" while an entity is edited,
// "Entidades, consulta, <district>" while browsing, "nenhuma área" when none is open.
QString estadoDaEntidade(const TFrmPrincipalMT8 &principal)
{
    QMdiSubWindow *filho = principal.filhoAtivo();
    if (!filho)
        return QStringLiteral("nenhuma área");
    auto *entidade = qobject_cast<TFrmEntidade *>(filho->widget());
    if (!entidade)
        return QStringLiteral("outra área");
    const QLineEdit *bairro = entidade->campo(QStringLiteral("BAIRRO"));
    return QStringLiteral("Entidades, %1, %2")
        .arg(entidade->edicao()->estado() == FormEdicao::Estado::Edicao ? QStringLiteral("edição")
                                                                        : QStringLiteral("consulta"),
             bairro ? bairro->text() : QString());
}

// estadoDaEntidade each time it changes, and a line after each save request the main window answered.
void acompanharEntidade(TFrmPrincipalMT8 &principal)
{
    aCada(&principal, [&principal, ultimo = QString()]() mutable {
        const QString estado = estadoDaEntidade(principal);
        if (estado != ultimo)
            escrever(QStringLiteral("estado: ") + estado);
        ultimo = estado;
        return false;
    });
#if QT_CONFIG(sessionmanager)
    // Connected after the main window's own handler, so it runs after it.
    QObject::connect(
        qGuiApp, &QGuiApplication::commitDataRequest, &principal,
        [](QSessionManager &) { escrever(QStringLiteral("pedido da sessão")); }, Qt::DirectConnection);
#endif
}

// Every generator of the monthly load made slower by CARGA_LENTA_MS.
void tornarCargaLenta(RegistroGeradores &registro)
{
    for (const GeradorRegistrado *g : registro.ordemChamada(CargaMensal)) {
        const FuncaoGerador *funcao = registro.funcao(g->metodo);
        if (!funcao)
            continue;
        // A run that was asked to stop passes the later files at once, and so does this.
        registro.registrarGerador(g->metodo, [original = *funcao](ContextoGeracao &ctx) {
            if (!ctx.Parar)
                QThread::msleep(CARGA_LENTA_MS);
            original(ctx);
        });
    }
}

// The monthly load of January for entity 0001 running into pasta: "pronto" once it runs, "fim da carga"
// when it is over.
bool iniciarCarga(TFrmPrincipalMT8 &principal, const QString &pasta)
{
    auto *gerador = abrir<TFrmAplic2017>(principal, "BtnGerar");
    if (!gerador)
        return false;
    const int mensal = gerador->ComboTIPO->findText(QStringLiteral("CARGA MENSAL"));
    gerador->ComboTIPO->setCurrentIndex(mensal);
    emit gerador->ComboTIPO->activated(mensal);
    gerador->Cbent->setCurrentIndex(0);
    gerador->CbMes->setCurrentIndex(0);
    gerador->EdtLocal->setText(pasta);
    if (!gerador->Cbent->currentText().startsWith(QLatin1String("0001")) ||
        !gerador->CbMes->currentText().startsWith(QLatin1String("01")))
        return false;
    aCada(&principal, [gerador = QPointer<TFrmAplic2017>(gerador), comecou = false]() mutable {
        if (!gerador)
            return true;
        if (!comecou && gerador->executando()) {
            comecou = true;
            escrever(QStringLiteral("pronto"));
        } else if (comecou && !gerador->executando()) {
            escrever(QStringLiteral("fim da carga"));
            return true;
        }
        return false;
    });
    // Pressed from the event loop, as a click is.
    QMetaObject::invokeMethod(gerador->BtnConfirma, &QAbstractButton::click, Qt::QueuedConnection);
    return true;
}

// "LRF Cidadão" writing every file into pasta: "pronto" once the run goes, "fim da geração" when it is over.
bool iniciarLRF(TFrmPrincipalMT8 &principal, const QString &pasta)
{
    auto *lrf = abrir<TFrmLRF2017>(principal, "BtnLRFCidadao");
    if (!lrf)
        return false;
    lrf->EdDiretorio->setText(pasta);
    lrf->cbBimestre->setCurrentIndex(0);
    // The run lets the window's events run between two files: each time, a moment goes by here.
    aCada(&principal, [lrf = QPointer<TFrmLRF2017>(lrf), comecou = false]() mutable {
        if (!lrf)
            return true;
        if (lrf->trabalhoEmAndamento()) {
            if (!comecou)
                escrever(QStringLiteral("pronto"));
            comecou = true;
            QThread::msleep(LRF_LENTA_MS);
        } else if (comecou) {
            escrever(QStringLiteral("fim da geração"));
            return true;
        }
        return false;
    });
    QMetaObject::invokeMethod(lrf->BtnConfirma, &QAbstractButton::click, Qt::QueuedConnection);
    return true;
}

// Every message box shown from now on: its text goes out, and the button named resposta answers it.
void responderPerguntas(QObject *contexto, const QString &resposta)
{
    aCada(contexto, [resposta, respondida = QPointer<QMessageBox>()]() mutable {
        auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!caixa || !caixa->isVisible() || caixa == respondida)
            return false;
        respondida = caixa;
        escrever(QStringLiteral("pergunta: ") + caixa->text());
        for (QAbstractButton *b : caixa->buttons())
            if (b->text().remove(QLatin1Char('&')) == resposta) {
                b->click();
                return false;
            }
        escrever(QStringLiteral("sem o botão ") + resposta);
        caixa->reject();
        return false;
    });
}

} // namespace

int main(int argc, char *argv[])
{
    SistemaArquivos::ignorarSinalLimiteArquivo();
    // As the program does (src/app/main.cpp).
    vigiarSinaisComoNoPrograma();
    Aplicacao app(argc, argv);
    const QStringList args = app.arguments();
    const bool carga = args.size() == 4 && args.at(1) == QLatin1String("carga");
    const bool lrf = args.size() == 4 && args.at(1) == QLatin1String("lrf");
    if (!carga && !lrf && (args.size() != 3 || !QStringList{"licitacoes", "edicao"}.contains(args.at(1)))) {
        std::fputs("uso: programa-sessao licitacoes|edicao Sim|Não\n"
                   "     programa-sessao carga|lrf Sim|Não <pasta>\n",
                   stderr);
        return 2;
    }
    NotificadorTelas notificadorTelas;
    definirNotificador(&notificadorTelas);
    TDM dm;
    TDMAplic2017 dmAplic2017;
    RegistroGeradores registroGeradores;
    if (carga) {
        registrarTodosGeradores(dmAplic2017, registroGeradores);
        tornarCargaLenta(registroGeradores);
    }

    TFrmPrincipalMT8 principal;
    registrarFormsConfiguracao(principal);
    registrarFormsAuxiliares(principal);
    principal.registrarFilho(QStringLiteral("TFrmAplic2017"),
                             [&] { return new TFrmAplic2017(dmAplic2017, registroGeradores); });
    principal.showMaximized();

    QTimer::singleShot(0, &principal, [&] {
        bool pronto = false;
        if (carga)
            pronto = iniciarCarga(principal, args.at(3));
        else if (lrf)
            pronto = iniciarLRF(principal, args.at(3));
        else if (args.at(1) == QLatin1String("licitacoes"))
            pronto = abrirLicitacoes(principal);
        else
            pronto = editarEntidade(principal);
        if (pronto && args.at(1) == QLatin1String("edicao"))
            acompanharEntidade(principal);
        if (!pronto) {
            std::fputs("a tela não abriu como esperado\n", stderr);
            QCoreApplication::exit(3);
            return;
        }
        responderPerguntas(&principal, args.at(2));
    });
    const int resultado = app.exec();
    definirNotificador(nullptr);
    return resultado != 0 ? resultado : codigoEncerramento();
}
