// The main window's bar while the user's work runs, on the demo installation with every screen the program
// registers: a load (a few files of the monthly load of January of entity 0001, each taking a moment) or the
// LRF files of entity 0001. A button that would open a screen (each a modal dialog, which would hold the work
// still and save between two of its files), another program of the suite, or the print of the log that the
// load is writing, is clicked once the first file of the work is written: the click is refused with the
// work's notice in the program's own box, nothing opens, and the work goes on to its end (the load with its
// MD5 list and every warning of its files, as the form's run of the whole load logs them). The box is the
// program's notice beside the work: the work writes its next files while the box is still open, as a user
// reads it. The portal's page opens in the browser and the work goes on as well; with no browser to open it
// (the portal's button, the supplier's logo), the box that says so holds the work no more than the refusal
// does.
#include "Aplicacao.h"
#include "AvisosSemEspera.h"
#include "BarraGrupos.h"
#include "BaseDados.h"
#include "CaixasModais.h"
#include "Encerramento.h"
#include "EsperaEntradaCaixa.h"
#include "PacoteDados.h"
#include "ProgramaDeTeste.h"
#include "TrabalhoNaTela.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFile>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <memory>

namespace
{

using namespace trabalho_na_tela;

// The files of the load: three with warnings in January (missing PDFs the court asks for, laws and decrees),
// the first of them the first file of the run, and two without.
const QStringList ARQUIVOS_DA_CARGA{QStringLiteral("LEI.XML"), QStringLiteral("DECRETO.XML"),
                                    QStringLiteral("ORGAO.XML"), QStringLiteral("UNIDADE_ORCAMENTARIA.XML"),
                                    QStringLiteral("CONTRATO_APOSTILAMENTO.XML")};

// The entries of a generation log as STATUS|ARQUIVO|DESCRICAO, of the files given, with the output folder
// (pasta, when given) written as the expected files write theirs.
QStringList entradas(const TabelaMemoria &log, const QStringList &arquivos, const QString &pasta = {})
{
    QStringList r;
    for (int l = 0; l < log.quantidade(); ++l) {
        const QString arquivo = log.texto(l, QStringLiteral("ARQUIVO")).trimmed();
        QString descricao = log.texto(l, QStringLiteral("DESCRICAO")).trimmed();
        if (!pasta.isEmpty())
            descricao.replace(pasta + QLatin1Char('/'), QStringLiteral("<RAIZ>/formulario/"));
        if (arquivos.contains(arquivo))
            r << log.texto(l, QStringLiteral("STATUS")).trimmed() + QLatin1Char('|') + arquivo +
                     QLatin1Char('|') + descricao;
    }
    r.sort();
    return r;
}

// The entries of the files of the load in the log of the form's run of the whole load (whose expected file
// writes its output folder as "<RAIZ>/formulario/", unescaped); empty when it cannot be read.
QStringList entradasDoFormulario()
{
    QFile arquivo(aplicFonte("/tests/esperados/formulario-e1-mensal-01/LOG_ERROS.XML"));
    QTemporaryDir pasta;
    if (!arquivo.open(QIODevice::ReadOnly) || !pasta.isValid())
        return {};
    QFile legivel(pasta.filePath(QStringLiteral("LOG_ERROS.XML")));
    if (!legivel.open(QIODevice::WriteOnly) ||
        legivel.write(arquivo.readAll().replace("<RAIZ>", "&lt;RAIZ&gt;")) < 0)
        return {};
    legivel.close();
    return entradas(lerPacote(legivel.fileName()), ARQUIVOS_DA_CARGA);
}

// The files a run wrote under a folder: the load's XML packets (its MD5 list apart) or the LRF text files.
int arquivosEscritos(const QString &pasta)
{
    int n = 0;
    for (const QString &a : arquivosSob(pasta))
        if ((a.endsWith(QStringLiteral(".XML"), Qt::CaseInsensitive) ||
             a.endsWith(QStringLiteral(".TXT"), Qt::CaseInsensitive)) &&
            !a.endsWith(QStringLiteral("/HASH_ARQUIVOS_XMLS.TXT")))
            ++n;
    return n;
}

// The message boxes on screen.
int caixasNaTela()
{
    int n = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<QMessageBox *>(w) && w->isVisible())
            ++n;
    return n;
}

// An exception of a kind the load's run does not know (none of the program's errors): it leaves the run.
struct FalhaDesconhecida {
};

// Starts the load: by a click on its button, or, when the run is to throw FalhaDesconhecida, by what the
// click runs, so that the exception, on its way to the program's handler, is caught here. True when it was.
bool iniciarCarga(TFrmAplic2017 *gerador, QAbstractButton *iniciar, bool comExcecao)
{
    if (!comExcecao) {
        QTest::mouseClick(iniciar, Qt::LeftButton);
        return false;
    }
    try {
        gerador->BtnConfirmaClick();
    } catch (const FalhaDesconhecida &) {
        return true;
    }
    return false;
}

// The windows that open modally above the work (other than the program's message boxes): each is recorded
// and closed a moment later, as a user would close a screen opened by mistake, so that the work can go on.
class JanelasAbertas
{
  public:
    QStringList classes;

    JanelasAbertas()
    {
        m_vigia.setInterval(20);
        QObject::connect(&m_vigia, &QTimer::timeout, &m_vigia, [this] {
            QWidget *w = QApplication::activeModalWidget();
            if (!w || qobject_cast<QMessageBox *>(w) || m_vistas.contains(w))
                return;
            m_vistas.insert(w);
            classes << QString::fromLatin1(w->metaObject()->className());
            const QPointer<QWidget> janela(w);
            QTimer::singleShot(300, &m_vigia, [janela] {
                if (auto *d = qobject_cast<QDialog *>(janela.data()))
                    d->reject();
                else if (janela)
                    janela->close();
            });
        });
        m_vigia.start();
    }

  private:
    QTimer m_vigia;
    QSet<QWidget *> m_vistas;
};

class TstBarraDuranteTrabalho : public QObject
{
    Q_OBJECT

    ProgramaDeTeste m_programa;
    NotificadorGravador &m_notificador = m_programa.notificador;
    TFrmPrincipalMT8 *m_janela = nullptr;
    // What the bar asked of the desktop: sibling programs started, pages opened.
    QStringList m_programas;
    QStringList m_enderecos;
    // The browser opens nothing.
    bool m_semNavegador = false;

    // The button's group opened, as the user opens it before the work starts (the supplier's logo and labels
    // are always in sight). False when the button or label is not in the window or cannot be clicked.
    bool abrirGrupoDo(const QString &nome)
    {
        QWidget *w = m_janela->findChild<QWidget *>(nome);
        if (!w)
            return false;
        for (GrupoBarra *g : m_janela->barraGrupos()->grupos())
            if (g->botoes().contains(qobject_cast<QPushButton *>(w)) && !g->aberto())
                g->abrir();
        QTest::qWait(50);
        return w->isVisible() && w->isEnabled();
    }

    // The button or label clicked with the mouse, in its group opened.
    void clicar(const QString &nome)
    {
        QTest::mouseClick(m_janela->findChild<QWidget *>(nome), Qt::LeftButton);
    }

    // The load's files ticked alone in the generator form and their generators slowed down, so that the
    // work lasts long enough to be met (put back to their pace when `lentos` goes). Their methods in the
    // load's order; none when the files could not be ticked.
    QStringList cargaLenta(TFrmAplic2017 &gerador, std::unique_ptr<GeradoresLentos> &lentos)
    {
        const QStringList itens = itensDosArquivos(m_programa.geradores(), ARQUIVOS_DA_CARGA);
        if (!marcarSomente(gerador, itens))
            return {};
        const QStringList metodos = metodosDe(m_programa.geradores(), itens);
        lentos = std::make_unique<GeradoresLentos>(m_programa.geradores(), metodos, 150);
        return metodos;
    }

    // The load started by a click on its button, which runs it to its end, vigia polling meanwhile; the
    // classes of the windows that opened modally above it (JanelasAbertas).
    static QStringList cargaAteOFim(TFrmAplic2017 &gerador, QTimer &vigia)
    {
        vigia.start();
        const JanelasAbertas janelas;
        QTest::mouseClick(gerador.BtnConfirma, Qt::LeftButton);
        vigia.stop();
        return janelas.classes;
    }

    // The refusal of the click in the work's own words.
    static QString recusa(const QString &aviso)
    {
        return aviso + QStringLiteral("\rAguarde o seu término ou cancele-a antes de usar esta opção.");
    }

    // The message of a page that no browser opened.
    static QString paginaNaoAberta(const QString &endereco)
    {
        return QStringLiteral("Não foi possível abrir o endereço \"") + endereco +
               QStringLiteral("\" no navegador.\rVerifique se há um navegador instalado.");
    }

    // The box that the click opens during the work, read for a while as a user reads it: kept open until the
    // work has written two more files than at the click, or has ended. What was written by then, the box
    // still open, goes to escritos.
    static void lerACaixa(CaixasModais &caixas, const std::function<bool()> &trabalhando,
                          const QString &pasta, const int &noClique, int &escritos)
    {
        caixas.enquantoAberta = [&noClique, &escritos, trabalhando, pasta](QMessageBox *caixa) {
            if (!caixa->isVisible())
                return false;
            escritos = std::max(escritos, arquivosEscritos(pasta));
            return trabalhando() && escritos < noClique + 2;
        };
    }

  private slots:
    void initTestCase()
    {
        QVERIFY2(m_programa.montar(), qPrintable(m_programa.erro));
        QString erro;
        QVERIFY2(configurarCargaDemo(erro), qPrintable(erro));
        m_janela = &m_programa.janela();
        m_janela->definirLancador([this](const QString &programa, const QStringList &) {
            m_programas << programa;
            return true;
        });
        m_janela->definirAbridorEndereco([this](const QUrl &endereco) {
            m_enderecos << endereco.toString();
            return !m_semNavegador;
        });
        // The journal program in the program's folder, so that its button would start it.
        QFile jornal(
            SistemaArquivos::juntar(SistemaArquivos::pastaPrograma(), QStringLiteral("JORNAL_PCASP.EXE")));
        QVERIFY(jornal.open(QIODevice::WriteOnly));
        jornal.close();
        m_janela->show();
        QApplication::setActiveWindow(m_janela);
        QVERIFY(QTest::qWaitForWindowActive(m_janela));
        QVERIFY(!m_janela->fechamentoSolicitado());
    }

    void cleanupTestCase() { m_programa.desmontar(); }

    // A case that failed half-way leaves nothing open for the next.
    void cleanup()
    {
        fecharOQueFicouAberto(*m_janela, m_notificador);
        m_programas.clear();
        m_enderecos.clear();
        m_semNavegador = false;
    }

    void botoesDuranteACarga_data()
    {
        QTest::addColumn<QString>("botao");
        QTest::addColumn<bool>("recusado");
        // The work area minimised before the click: it still runs its work.
        QTest::addColumn<bool>("minimizada");
        // The page asked for, no browser opens it: a box says so.
        QTest::addColumn<bool>("semNavegador");
        // clang-format off
        QTest::newRow("Visualizar Erros e Advertências")   << "BtnVisualizaErros"  << true  << false << false;
        QTest::newRow("Diario Razão")                      << "BtnDiario"          << true  << false << false;
        QTest::newRow("Tipo de Orgão")                     << "BtnTipoOrgao"       << true  << false << false;
        QTest::newRow("Arquivos Padrão APLIC")             << "BtnVisualiza"       << true  << false << false;
        QTest::newRow("Receitas")                          << "BtnReceitas"        << true  << false << false;
        QTest::newRow("Config. Gerais")                    << "BtnGerais"          << true  << false << false;
        QTest::newRow("Dotações")                          << "BtnDotacao"         << true  << false << false;
        QTest::newRow("Importar XLS")                      << "AdvSmoothButton1"   << true  << false << false;
        QTest::newRow("Cad. Geral")                        << "BtnCadastroGeral"   << true  << false << false;
        QTest::newRow("Materiais")                         << "BtnCadMaterial"     << true  << false << false;
        QTest::newRow("Categ. Restos a Pagar")             << "BtnCatecRestos"     << true  << false << false;
        QTest::newRow("Tipo RPPS")                         << "btnTipoDespesaRPPS" << true  << false << false;
        QTest::newRow("Site Aplic PUG")                    << "AdvSmoothButton2"   << false << false << false;
        QTest::newRow("Site Aplic PUG, sem navegador")     << "AdvSmoothButton2"   << false << false << true;
        QTest::newRow("logo do fornecedor, sem navegador") << "ImgLogo"            << false << false << true;
        QTest::newRow("Visualizar Erros, área minimizada") << "BtnVisualizaErros"  << true  << true  << false;
        QTest::newRow("Importar XLS, área minimizada")     << "AdvSmoothButton1"   << true  << true  << false;
        // clang-format on
    }

    void botoesDuranteACarga()
    {
        QFETCH(QString, botao);
        QFETCH(bool, recusado);
        QFETCH(bool, minimizada);
        QFETCH(bool, semNavegador);
        m_semNavegador = semNavegador;
        CaixasModais caixas;
        caixas.instalar(m_notificador);
        QTemporaryDir saida;
        QVERIFY(saida.isValid());
        const QPointer<TFrmAplic2017> gerador = abrirGerador(*m_janela, saida.path());
        QVERIFY(gerador);
        QVERIFY(abrirGrupoDo(botao));
        std::unique_ptr<GeradoresLentos> lentos;
        QCOMPARE(cargaLenta(*gerador, lentos).size(), ARQUIVOS_DA_CARGA.size());
        m_notificador.registros.clear();
        // Clicked between two files, as the user's click reaches the window while the load lets its events
        // run, once the first file is written.
        bool clicado = false;
        int escritosNoClique = -1;
        int escritosComACaixa = 0;
        lerACaixa(
            caixas, [&] { return gerador && gerador->executando(); }, saida.path(), escritosNoClique,
            escritosComACaixa);
        QTimer vigia;
        vigia.setInterval(5);
        connect(&vigia, &QTimer::timeout, this, [&] {
            if (clicado || !gerador || !gerador->executando() || arquivosEscritos(saida.path()) == 0)
                return;
            clicado = true;
            escritosNoClique = arquivosEscritos(saida.path());
            if (minimizada)
                m_janela->filhoAtivo()->showMinimized();
            clicar(botao);
        });
        const QStringList janelas = cargaAteOFim(*gerador, vigia);
        QVERIFY(gerador);
        QVERIFY(!gerador->executando());
        QVERIFY2(clicado, qPrintable(m_notificador.textos().join(QStringLiteral(" | "))));
        // The box of the click read and closed, if the work ended first.
        QTRY_COMPARE(caixasNaTela(), 0);
        QCOMPARE(escritosNoClique, 1);
        // The load whole: every warning of its files, on screen and in LOG_ERROS.XML, as the form's run of
        // the whole load logs them, and its MD5 list.
        const TabelaMemoria &log = m_programa.dm().CdsLog;
        const QStringList doFormulario = entradasDoFormulario();
        QVERIFY(!doFormulario.isEmpty());
        QCOMPARE(entradas(log, ARQUIVOS_DA_CARGA, saida.path()), doFormulario);
        QCOMPARE(entradas(lerPacote(SistemaArquivos::juntar(SistemaArquivos::pastaPrograma(),
                                                            QStringLiteral("LOG_ERROS.XML"))),
                          ARQUIVOS_DA_CARGA, saida.path()),
                 doFormulario);
        QCOMPARE(listasMD5Sob(saida.path()).size(), 1);
        QCOMPARE(arquivosEscritos(saida.path()), ARQUIVOS_DA_CARGA.size());
        QCOMPARE(janelas, QStringList());
        QCOMPARE(m_programas, QStringList());
        QStringList esperadas;
        if (recusado)
            esperadas << recusa(QStringLiteral("A geração dos arquivos XML está em andamento."));
        if (semNavegador && !m_enderecos.isEmpty())
            esperadas << paginaNaoAberta(m_enderecos.first());
        esperadas << QStringLiteral(
            "Concluido com Sucesso, porem, existem Arquivos Gerados com Advertências!");
        QCOMPARE(m_notificador.textos(), esperadas);
        QCOMPARE(m_enderecos.size(), recusado ? 0 : 1);
        // The box of the click held nothing: the load wrote its next files while it was still open.
        if (esperadas.size() > 1)
            QVERIFY2(escritosComACaixa >= escritosNoClique + 2,
                     qPrintable(QStringLiteral("%1 arquivo(s) no clique, %2 com a caixa aberta")
                                    .arg(escritosNoClique)
                                    .arg(escritosComACaixa)));
        QCOMPARE(caixas.comFoco, caixas.mostradas);
    }

    // The running form's own choices are off while its work runs, which read them at its start (a folder
    // button, or the generator's print of its log, clicked meanwhile opens no dialog to hold the work still;
    // Ctrl+F10, which shows or hides one of the generator's options or the LRF form's statements, does
    // nothing), and on again, as they were, at its end; also when the load fails (its folder cannot be
    // created where a file of that name stands), and when an exception of a kind the run does not know leaves
    // it for the program's handler.
    void escolhasDuranteOTrabalho_data()
    {
        QTest::addColumn<bool>("lrf");
        QTest::addColumn<QString>("falha");
        QTest::addColumn<bool>("ctrlF10");
        QTest::newRow("carga") << false << QString() << false;
        QTest::newRow("carga sem a pasta da carga") << false << QStringLiteral("pasta") << false;
        QTest::newRow("carga com exceção que escapa") << false << QStringLiteral("excecao") << false;
        QTest::newRow("carga, Ctrl+F10") << false << QString() << true;
        QTest::newRow("LRF") << true << QString() << false;
        QTest::newRow("LRF, Ctrl+F10") << true << QString() << true;
    }

    void escolhasDuranteOTrabalho()
    {
        QFETCH(bool, lrf);
        QFETCH(QString, falha);
        QFETCH(bool, ctrlF10);
        CaixasModais caixas;
        caixas.instalar(m_notificador);
        QTemporaryDir saida;
        QVERIFY(saida.isValid());
        QPointer<QWidget> form;
        QList<QWidget *> escolhas;
        QList<QWidget *> opcoes;
        QList<QAbstractButton *> dialogos;
        QAbstractButton *iniciar = nullptr;
        // Where Ctrl+F10 is pressed, and what it shows or hides.
        QWidget *teclas = nullptr;
        QWidget *alternado = nullptr;
        TFrmAplic2017 *gerador = nullptr;
        std::unique_ptr<GeradoresLentos> lentos;
        if (lrf) {
            TFrmLRF2017 *f = abrirLRF(*m_janela, saida.path());
            QVERIFY(f);
            form = f;
            escolhas = {f->cbBimestre,  f->Lista, f->caixas.first(), f->CheckTodos,
                        f->EdDiretorio, f->SB,    f->BtnConfirma,    f->BtnFechar};
            opcoes = {f->Memo2};
            dialogos = {f->SB};
            iniciar = f->BtnConfirma;
            teclas = f->Memo1;
            alternado = f->Memo2;
        } else {
            gerador = abrirGerador(*m_janela, saida.path());
            QVERIFY(gerador);
            const QStringList metodos = cargaLenta(*gerador, lentos);
            QVERIFY(!metodos.isEmpty());
            // The second file of the load written, and then the exception; the slow generators put every
            // generator back at the end of the case.
            if (falha == QLatin1String("excecao")) {
                const FuncaoGerador lento = *m_programa.geradores().funcao(metodos.at(1));
                m_programa.geradores().registrarGerador(metodos.at(1), [lento](ContextoGeracao &ctx) {
                    lento(ctx);
                    throw FalhaDesconhecida{};
                });
            }
            form = gerador;
            escolhas = {gerador->ComboTIPO,   gerador->Cbent,       gerador->CbMes,       gerador->EdtLocal,
                        gerador->btnAbre,     gerador->CkReg,       gerador->CheckData31, gerador->CheckXML,
                        gerador->CheckBoxXML, gerador->BtnConfirma, gerador->BtnImprimir};
            opcoes = {gerador->CkReg,
                      gerador->CheckAssinatura,
                      gerador->CheckData31,
                      gerador->CheckFazComErros,
                      gerador->CheckFonteRecurso,
                      gerador->CheckIgnoraRecDes,
                      gerador->CheckDemonstraTotais};
            dialogos = {gerador->btnAbre, gerador->BtnImprimir};
            iniciar = gerador->BtnConfirma;
            teclas = gerador->LstArqs;
            alternado = gerador->CheckData31;
        }
        // A file where the load's folder would be created.
        if (falha == QLatin1String("pasta")) {
            QFile bloqueio(saida.filePath(
                TFrmAplic2017::pastaDoTipo(CargaMensal, QStringLiteral("01 - JANEIRO")).chopped(1)));
            QVERIFY(bloqueio.open(QIODevice::WriteOnly));
        }
        const auto ligadas = [&] {
            QStringList r;
            for (const QWidget *w : std::as_const(escolhas))
                if (w->isEnabled())
                    r << w->objectName() + QLatin1Char('/') + w->property("text").toString();
            return r;
        };
        const auto visiveis = [&] {
            QStringList r;
            for (const QWidget *w : std::as_const(opcoes))
                if (w->isVisibleTo(form))
                    r << w->objectName();
            return r;
        };
        const QStringList antes = ligadas();
        QCOMPARE(antes.size(), escolhas.size());
        const QStringList visiveisAntes = visiveis();
        QApplication::setActiveWindow(m_janela);
        QVERIFY(QTest::qWaitForWindowActive(m_janela));
        m_notificador.registros.clear();

        // At the first moment the work lets the window answer: what the user could change, a click on the
        // folder button, Ctrl+F10 (in the generator's list of files, in the LRF form's messages).
        bool visto = false;
        QStringList durante;
        QTimer vigia;
        vigia.setInterval(5);
        connect(&vigia, &QTimer::timeout, this, [&] {
            const auto *t = dynamic_cast<const TrabalhoEmAndamento *>(form.data());
            if (visto || !t || !t->trabalhoEmAndamento())
                return;
            visto = true;
            durante = ligadas();
            for (QAbstractButton *b : std::as_const(dialogos))
                QTest::mouseClick(b, Qt::LeftButton);
            if (ctrlF10) {
                teclas->setFocus();
                QTest::keyClick(teclas, Qt::Key_F10, Qt::ControlModifier);
            }
        });
        vigia.start();
        const JanelasAbertas janelas;
        const bool escapou = iniciarCarga(gerador, iniciar, falha == QLatin1String("excecao"));
        vigia.stop();
        QVERIFY(form);
        QVERIFY(visto);
        QCOMPARE(escapou, falha == QLatin1String("excecao"));
        QCOMPARE(durante, QStringList());
        QCOMPARE(janelas.classes, QStringList());
        QCOMPARE(ligadas(), antes);
        QCOMPARE(visiveis(), visiveisAntes);
        QCOMPARE(caixas.comFoco, caixas.mostradas);
        if (gerador) {
            QVERIFY(!gerador->executando());
            QCOMPARE(gerador->BtnFechar->text(), QStringLiteral("Fechar"));
            QVERIFY(gerador->BtnFechar->isEnabled());
            QVERIFY(!QApplication::overrideCursor());
        }
        const QStringList mensagens = m_notificador.textos();
        QCOMPARE(mensagens.size(), lrf || escapou ? 0 : 1);
        if (falha == QLatin1String("pasta"))
            QVERIFY2(mensagens.first().startsWith(QStringLiteral("Erro na Geração dos Arquivos!")),
                     qPrintable(mensagens.first()));
        // The same keys once the run has ended show and hide the option or the statements.
        if (ctrlF10) {
            QApplication::setActiveWindow(m_janela);
            QVERIFY(QTest::qWaitForWindowActive(m_janela));
            teclas->setFocus();
            QTest::keyClick(teclas, Qt::Key_F10, Qt::ControlModifier);
            QCOMPARE(alternado->isVisibleTo(form), !visiveisAntes.contains(alternado->objectName()));
            QTest::keyClick(teclas, Qt::Key_F10, Qt::ControlModifier);
            QCOMPARE(visiveis(), visiveisAntes);
        }
    }

    void botoesDuranteOLRF_data() { botoesDuranteACarga_data(); }

    void botoesDuranteOLRF()
    {
        QFETCH(QString, botao);
        QFETCH(bool, recusado);
        QFETCH(bool, minimizada);
        QFETCH(bool, semNavegador);
        m_semNavegador = semNavegador;
        CaixasModais caixas;
        caixas.instalar(m_notificador);
        QTemporaryDir saida;
        QVERIFY(saida.isValid());
        const QPointer<TFrmLRF2017> lrf = abrirLRF(*m_janela, saida.path());
        QVERIFY(lrf);
        QVERIFY(abrirGrupoDo(botao));
        m_notificador.registros.clear();
        // Clicked once the first file is written, from the window's queue, which the run runs between files.
        bool clicado = false;
        int escritosNoClique = -1;
        int escritosComACaixa = 0;
        lerACaixa(
            caixas, [&] { return lrf && lrf->trabalhoEmAndamento(); }, saida.path(), escritosNoClique,
            escritosComACaixa);
        connect(lrf->PBAR2, &QProgressBar::valueChanged, this, [&](int feitos) {
            if (clicado || feitos != 1)
                return;
            clicado = true;
            QMetaObject::invokeMethod(
                this,
                [&] {
                    escritosNoClique = arquivosEscritos(saida.path());
                    if (minimizada)
                        m_janela->filhoAtivo()->showMinimized();
                    clicar(botao);
                },
                Qt::QueuedConnection);
        });
        const JanelasAbertas janelas;
        // The run goes inside the click, to its end.
        QTest::mouseClick(lrf->BtnConfirma, Qt::LeftButton);
        QVERIFY(lrf);
        QVERIFY(!lrf->trabalhoEmAndamento());
        QVERIFY2(clicado, qPrintable(m_notificador.textos().join(QStringLiteral(" | "))));
        // The box of the click read and closed, if the run ended first.
        QTRY_COMPARE(caixasNaTela(), 0);
        QCOMPARE(escritosNoClique, 1);
        QCOMPARE(janelas.classes, QStringList());
        QCOMPARE(m_programas, QStringList());
        QStringList esperadas;
        if (recusado)
            esperadas << recusa(QStringLiteral("A geração dos arquivos da LRF Cidadão está em andamento."));
        if (semNavegador && !m_enderecos.isEmpty())
            esperadas << paginaNaoAberta(m_enderecos.first());
        QCOMPARE(m_notificador.textos(), esperadas);
        QCOMPARE(m_enderecos.size(), recusado ? 0 : 1);
        if (!esperadas.isEmpty())
            QVERIFY2(escritosComACaixa >= escritosNoClique + 2,
                     qPrintable(QStringLiteral("%1 arquivo(s) no clique, %2 com a caixa aberta")
                                    .arg(escritosNoClique)
                                    .arg(escritosComACaixa)));
        QCOMPARE(caixas.comFoco, caixas.mostradas);
        // The run whole: every file, none cancelled.
        QCOMPARE(lrf->PBAR2->value(), lrf->PBAR2->maximum());
        const QString memo = lrf->Memo1->toPlainText();
        QVERIFY2(
            memo.contains(
                QStringLiteral("%1 arquivo(s) criado(s) com sucesso!").arg(arquivosEscritos(saida.path()))),
            qPrintable(memo));
        QVERIFY2(!memo.contains(QStringLiteral("Geração Cancelada!")), qPrintable(memo));
        QVERIFY2(memo.contains(QStringLiteral("0 arquivo(s) NÃO CRIADO(S) por algum ERRO!")),
                 qPrintable(memo));
    }

    // The notice a click opened beside the work (the refusal, or the page no browser opened), left open by a
    // user who does not read it, goes when the work ends, however it ends: the load written to its end,
    // stopped by "Cancelar", by "Sair" answered "Sim", or left by an exception of a kind it does not know;
    // the LRF files written to their end or stopped by "Sair" answered "Sim". It goes before the closing
    // message that says how the work ended, which would contradict it, and nothing of it is on screen
    // afterwards, over a form that no longer works.
    void avisosAoFimDoTrabalho_data()
    {
        QTest::addColumn<bool>("lrf");
        QTest::addColumn<QString>("botao");
        QTest::addColumn<bool>("semNavegador");
        // How the work ends: "" at its end, "Cancelar", "Sair" (answered "Sim"), "excecao".
        QTest::addColumn<QString>("fim");
        // The start of the closing message; empty: none.
        QTest::addColumn<QString>("fechamento");
        // clang-format off
        QTest::newRow("carga")                     << false << "BtnVisualizaErros" << false << ""         << "Concluido com Sucesso";
        QTest::newRow("carga, sem navegador")      << false << "ImgLogo"           << true  << ""         << "Concluido com Sucesso";
        QTest::newRow("carga, Cancelar")           << false << "BtnVisualizaErros" << false << "Cancelar" << "Geração Cancelada!";
        QTest::newRow("carga, Sair, Sim")          << false << "BtnVisualizaErros" << false << "Sair"     << "Geração Cancelada!";
        QTest::newRow("carga, exceção que escapa") << false << "BtnVisualizaErros" << false << "excecao"  << "";
        QTest::newRow("LRF")                       << true  << "BtnVisualizaErros" << false << ""         << "";
        QTest::newRow("LRF, sem navegador")        << true  << "ImgLogo"           << true  << ""         << "";
        QTest::newRow("LRF, Sair, Sim")            << true  << "BtnVisualizaErros" << false << "Sair"     << "Geração Cancelada!";
        // clang-format on
    }

    void avisosAoFimDoTrabalho()
    {
        QFETCH(bool, lrf);
        QFETCH(QString, botao);
        QFETCH(bool, semNavegador);
        QFETCH(QString, fim);
        QFETCH(QString, fechamento);
        m_semNavegador = semNavegador;
        // The program's end asked for by "Sair" is only recorded here.
        const AcaoEncerramentoNoEscopo semSaida([] {});
        CaixasModais caixas;
        caixas.instalar(m_notificador);
        // The notice stays open as long as the helper lets a box be read: longer than the work lasts.
        caixas.enquantoAberta = [](QMessageBox *) { return true; };
        // The notices on screen as each message is asked for.
        QList<int> avisosNaMensagem;
        const auto mostrar = m_notificador.aoRegistrar;
        m_notificador.aoRegistrar = [&avisosNaMensagem, mostrar](const NotificadorGravador::Registro &r) {
            avisosNaMensagem << int(avisosSemEsperaAbertos().size());
            mostrar(r);
        };
        QTemporaryDir saida;
        QVERIFY(saida.isValid());
        QPointer<QWidget> form;
        QAbstractButton *iniciar = nullptr;
        QPointer<TFrmAplic2017> gerador;
        std::unique_ptr<GeradoresLentos> lentos;
        bool lancar = false;
        if (lrf) {
            TFrmLRF2017 *f = abrirLRF(*m_janela, saida.path());
            QVERIFY(f);
            form = f;
            iniciar = f->BtnConfirma;
        } else {
            gerador = abrirGerador(*m_janela, saida.path());
            QVERIFY(gerador);
            const QStringList metodos = cargaLenta(*gerador, lentos);
            QVERIFY(!metodos.isEmpty());
            // The exception once the notice has taken the focus, after the file that is being written.
            if (fim == QLatin1String("excecao"))
                for (const QString &metodo : metodos.mid(1)) {
                    const FuncaoGerador lento = *m_programa.geradores().funcao(metodo);
                    m_programa.geradores().registrarGerador(metodo, [lento, &lancar](ContextoGeracao &ctx) {
                        lento(ctx);
                        if (lancar)
                            throw FalhaDesconhecida{};
                    });
                }
            form = gerador;
            iniciar = gerador->BtnConfirma;
        }
        QVERIFY(abrirGrupoDo(botao));
        const auto emAndamento = [&] {
            const auto *t = dynamic_cast<const TrabalhoEmAndamento *>(form.data());
            return t && t->trabalhoEmAndamento();
        };
        m_notificador.registros.clear();
        m_notificador.respostas = {Botao::Sim};

        // Once the first file is written, the click that opens the notice; once the notice has taken the
        // focus, how the work ends. Each from the window's queue, which the work runs between its files.
        bool clicado = false;
        bool avisoAberto = false;
        bool terminando = false;
        QTimer vigia;
        vigia.setInterval(5);
        connect(&vigia, &QTimer::timeout, this, [&] {
            if (!emAndamento())
                return;
            if (!clicado) {
                if (arquivosEscritos(saida.path()) == 0)
                    return;
                clicado = true;
                clicar(botao);
                avisoAberto = avisosSemEsperaAbertos().size() == 1;
                return;
            }
            if (!avisoAberto || terminando || caixas.comFoco < caixas.mostradas)
                return;
            terminando = true;
            if (fim == QLatin1String("Cancelar"))
                QTest::mouseClick(gerador->BtnFechar, Qt::LeftButton);
            else if (fim == QLatin1String("Sair"))
                m_janela->findChild<QToolButton *>(QStringLiteral("SpeedButton1"))->click();
            else if (fim == QLatin1String("excecao"))
                lancar = true;
        });
        vigia.start();
        const JanelasAbertas janelas;
        const bool escapou = iniciarCarga(gerador, iniciar, fim == QLatin1String("excecao"));
        vigia.stop();
        QVERIFY(form);
        QVERIFY(!emAndamento());
        QCOMPARE(escapou, fim == QLatin1String("excecao"));
        QVERIFY2(avisoAberto, qPrintable(m_notificador.textos().join(QStringLiteral(" | "))));

        // The work has ended and its closing message was read: no notice is left on screen.
        QStringList naTela;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *c = qobject_cast<QMessageBox *>(w); c && c->isVisible())
                naTela << c->text();
        QCOMPARE(naTela, QStringList());
        QCOMPARE(avisosSemEsperaAbertos().size(), 0);

        // The notice was the click's, the closing message came with no notice beside it.
        const QStringList mensagens = m_notificador.textos();
        QVERIFY(!mensagens.isEmpty());
        const QString aviso =
            semNavegador && !m_enderecos.isEmpty()
                ? paginaNaoAberta(m_enderecos.first())
                : recusa(lrf ? QStringLiteral("A geração dos arquivos da LRF Cidadão está em andamento.")
                             : QStringLiteral("A geração dos arquivos XML está em andamento."));
        QCOMPARE(mensagens.first(), aviso);
        if (fechamento.isEmpty()) {
            QCOMPARE(mensagens.size(), 1);
        } else {
            QVERIFY2(mensagens.last().startsWith(fechamento), qPrintable(mensagens.last()));
            QCOMPARE(avisosNaMensagem.last(), 0);
        }
        QCOMPARE(janelas.classes, QStringList());
        QCOMPARE(caixas.comFoco, caixas.mostradas);
    }

    // A user about to answer the notice beside the load (the refusal of a click on the bar) just as the load
    // ends: the click on its OK, or the Return, reaches the program once the notice has gone and the load's
    // closing message has opened in its place. The closing box takes neither in its first moment on screen:
    // it stays open, to be read; the same click or key once that moment (ESPERA_ENTRADA_CAIXA_MS) has passed
    // answers it.
    void entradaAoAbrirOFechamento_data()
    {
        // "clique" on the box's OK, "Return" to its focused button.
        QTest::addColumn<QString>("entrada");
        // Sent once the box's first moment has passed; otherwise as soon as the box is on screen.
        QTest::addColumn<bool>("depoisDaEspera");
        // clang-format off
        QTest::newRow("clique ao abrir")         << "clique" << false;
        QTest::newRow("Return ao abrir")         << "Return" << false;
        QTest::newRow("clique depois da espera") << "clique" << true;
        QTest::newRow("Return depois da espera") << "Return" << true;
        // clang-format on
    }

    void entradaAoAbrirOFechamento()
    {
        QFETCH(QString, entrada);
        QFETCH(bool, depoisDaEspera);
        CaixasModais caixas;
        caixas.instalar(m_notificador);
        // The notice stays open until the load ends and closes it.
        caixas.enquantoAberta = [](QMessageBox *) { return true; };
        QTemporaryDir saida;
        QVERIFY(saida.isValid());
        const QPointer<TFrmAplic2017> gerador = abrirGerador(*m_janela, saida.path());
        QVERIFY(gerador);
        std::unique_ptr<GeradoresLentos> lentos;
        QCOMPARE(cargaLenta(*gerador, lentos).size(), ARQUIVOS_DA_CARGA.size());
        const QString botao = QStringLiteral("BtnVisualizaErros");
        QVERIFY(abrirGrupoDo(botao));
        m_notificador.registros.clear();

        // Once the first file is written, the click on the bar that opens the notice; once the notice has
        // the focus, the closing box is kept open (as a user reads it) until the click or key has come.
        bool clicado = false;
        bool lendoOFechamento = false;
        bool entregue = false;
        bool avisoNaEntrada = true;
        bool respondida = false;
        QPointer<QMessageBox> fechamento;
        // The middle of the notice's OK, where the user points; the closing box has its own OK there.
        QPoint okDoAviso;
        bool okSobOPonteiro = false;
        const auto entrar = [&] {
            if (!fechamento)
                return;
            // The click where the notice's OK was, on what is there now.
            if (entrada == QLatin1String("clique")) {
                if (QWidget *alvo = QApplication::widgetAt(okDoAviso))
                    QTest::mouseClick(alvo, Qt::LeftButton, {}, alvo->mapFromGlobal(okDoAviso));
            } else {
                QTest::keyClick(fechamento->focusWidget(), Qt::Key_Return);
            }
            respondida = !fechamento || !fechamento->isVisible();
            entregue = true;
        };
        QTimer vigia;
        vigia.setInterval(5);
        connect(&vigia, &QTimer::timeout, this, [&] {
            if (!clicado) {
                if (!gerador || !gerador->executando() || arquivosEscritos(saida.path()) == 0)
                    return;
                clicado = true;
                clicar(botao);
                return;
            }
            const QList<QMessageBox *> avisos = avisosSemEsperaAbertos();
            if (avisos.size() == 1) {
                QAbstractButton *ok = avisos.first()->buttons().first();
                okDoAviso = ok->mapToGlobal(ok->rect().center());
            }
            if (!lendoOFechamento && avisos.size() == 1 && caixas.comFoco == caixas.mostradas) {
                lendoOFechamento = true;
                caixas.enquantoAberta = [&entregue](QMessageBox *) { return !entregue; };
            }
            auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (fechamento || !caixa || !caixa->isVisible())
                return;
            fechamento = caixa;
            avisoNaEntrada = !avisos.isEmpty();
            okSobOPonteiro = QApplication::widgetAt(okDoAviso) == fechamento->button(QMessageBox::Ok);
            if (depoisDaEspera)
                QTimer::singleShot(ESPERA_ENTRADA_CAIXA_MS + 100, fechamento, entrar);
            else
                entrar();
        });
        const QStringList janelas = cargaAteOFim(*gerador, vigia);
        QVERIFY(gerador);
        QVERIFY(!gerador->executando());
        QVERIFY(lendoOFechamento);
        QVERIFY(entregue);
        QVERIFY(!avisoNaEntrada);
        QVERIFY2(okSobOPonteiro, "o fechamento não abriu com o seu OK onde estava o OK do aviso");
        QVERIFY2(respondida == depoisDaEspera,
                 respondida ? "o fechamento tomou a entrada do seu primeiro momento"
                            : "o fechamento não tomou a entrada depois do seu primeiro momento");
        const QStringList esperadas{
            recusa(QStringLiteral("A geração dos arquivos XML está em andamento.")),
            QStringLiteral("Concluido com Sucesso, porem, existem Arquivos Gerados com Advertências!")};
        QCOMPARE(m_notificador.textos(), esperadas);
        QTRY_COMPARE(caixasNaTela(), 0);
        QCOMPARE(janelas, QStringList());
        QCOMPARE(caixas.comFoco, caixas.mostradas);
    }
};

} // namespace

QTEST_MAIN(TstBarraDuranteTrabalho)
#include "tst_barradurantetrabalho.moc"
