// A tela de importação das planilhas de referência: pastas iniciais, o caminho que acompanha o nome
// escolhido, a planilha ausente, a conversão do .xls de teste na pasta de referência, o unificado sem o
// arquivo de 2015, a janela viva durante uma leitura lenta, o arquivo escolhido pelo usuário (e só ele)
// convertido em qualquer ordem de preenchimento, a leitura interrompida por "Cancelar" ou ao fechar, e o
// Ctrl+C (ou SIGTERM) ao grupo do programa durante a leitura de um .xls, que cancela a importação.
#include "AmbienteTelas.h"
#include "Aplicacao.h"
#include "AvisosSemEspera.h"
#include "CaixasModais.h"
#include "CaminhoDB.h"
#include "Encerramento.h"
#include "EsperaEntradaCaixa.h"
#include "FuncoesTela.h"
#include "LeitorPlanilha.h"
#include "NotificadorTelas.h"
#include "PastasTeste.h"
#include "PlanilhasTeste.h"
#include "ProcessosTeste.h"
#include "SinaisComoNoPrograma.h"
#include "SinalTermino.h"
#include "UImportaXLS.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <csignal>
#include <unistd.h>

namespace
{

QByteArray bytesDe(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

bool gravar(const QString &arquivo, const QByteArray &dados)
{
    QFile f(arquivo);
    return f.open(QIODevice::WriteOnly) && f.write(dados) == dados.size();
}

// A shell script standing in for leitor-xls, in pasta.
QString leitorDeTeste(const QString &pasta, const QByteArray &comandos)
{
    const QString leitor = pasta + QStringLiteral("leitor-lento");
    if (!gravar(leitor, "#!/bin/sh\n" + comandos + "\n") ||
        !QFile::setPermissions(leitor, QFile::ReadOwner | QFile::ExeOwner))
        return QString();
    return leitor;
}

// The process the stand-in reader of leitorDeTeste names in an empty file "processo.<number>" of pasta (it
// may write no byte under its limits); 0 until it did.
qint64 processoDoLeitor(const QString &pasta)
{
    const QStringList nomes = QDir(pasta).entryList({QStringLiteral("processo.*")}, QDir::Files);
    return nomes.size() == 1 ? nomes.first().section(QLatin1Char('.'), 1).toLongLong() : 0;
}

class TstImportaXLSTela : public QObject
{
    Q_OBJECT

  private:
    AmbienteTelas m_amb;

  public:
    // Before the application object and any thread, as in the program's main: a stop signal goes to the
    // watcher, and the children inherit the signals blocked, as the program's do.
    static void initMain() { vigiarSinaisComoNoPrograma(); }

  private slots:
    void initTestCase()
    {
        prepararTravasFirebird();
        Planilha::definirLeitorXls(aplicBinaria("/bin/leitor-xls"));
    }

    void init()
    {
        QVERIFY2(m_amb.preparar(), qPrintable(m_amb.motivo));
        QVERIFY(m_amb.criarReferencia());
    }
    void cleanup() { m_amb.liberar(); }

    // Uma pasta relativa no arquivo de parâmetros é a da pasta do programa: as tabelas convertidas vão para
    // onde o programa as lê, não para a pasta de onde ele foi iniciado.
    void pastaRelativaAoPrograma()
    {
        TabelaMemoria parametros({DefCampo::texto(QStringLiteral("LOCAL_APLIC"), 255)});
        parametros.acrescentar({QStringLiteral("TOLVEX\\MT\\")});
        parametros.mesclarAlteracoes();
        salvarPacote(parametros, m_amb.pasta() + QStringLiteral("PARAM_TCEMT_PCASP.XML"),
                     FormaPacote::XmlUtf8);
        TfrmImportaXLS d;
        d.show();
        QCOMPARE(d.EdSalvar->text(), m_amb.pastaReferencia());
    }

    void importacao()
    {
        const QString planilhas = m_amb.pasta() + QStringLiteral("planilhas/");
        QVERIFY(QDir().mkpath(planilhas));
        const QString xls = planilhas + QStringLiteral("tabela.xls");
        QVERIFY(QFile::copy(aplicTeste("/../planilhas/DESTINACAO_RECURSO_2017.xls"), xls));

        TfrmImportaXLS d;
        d.show();
        QCOMPARE(d.EdSalvar->text(), m_amb.pastaReferencia());
        // The default path is written with the host's separators.
        QCOMPARE(d.EdCaminho->text(),
                 SistemaArquivos::caminhoExibido(CaminhoDB(QStringLiteral("TD")) +
                                                 QStringLiteral("Plano_de_Contas_PCASP_MT.xls")));
        QVERIFY(!d.EdCaminho->text().contains(QLatin1Char('\\')));
        QVERIFY(!d.EdSalvar->isReadOnly());

        // The chosen name is looked for in the folder of the path.
        d.EdCaminho->setText(xls);
        d.CbSelecao->setCurrentIndex(0);
        d.CbSelecaoExit();
        QCOMPARE(d.EdCaminho->text(), planilhas + QStringLiteral("DESTINACAO_RECURSO_2017.xlsx"));
        d.BitAgis->click();
        QCOMPARE(m_amb.mensagens(),
                 QStringList{QStringLiteral("Arquivo Não Localizado, Importação Cancelada!!!")});

        d.definirEscolhaArquivo([&] { return xls; });
        d.BitLocalizar->click();
        QCOMPARE(d.EdCaminho->text(), SistemaArquivos::caminhoExibido(xls));
        d.BitAgis->click();
        QCOMPARE(m_amb.mensagens(), QStringList{QStringLiteral("Arquivos Gerados Com Sucesso!")});
        QCOMPARE(
            lerPacote(m_amb.pastaReferencia() + QStringLiteral("DESTINACAO_RECURSO_2017.XML")).quantidade(),
            3);
        QVERIFY(d.LabStatus->text().isEmpty());

        // A folder typed in "Salvar Arquivo em" is where the table goes.
        const QString outra = m_amb.pasta() + QStringLiteral("outra/");
        QVERIFY(QDir().mkpath(outra));
        d.EdSalvar->clear();
        QTest::keyClicks(d.EdSalvar, outra);
        d.BitAgis->click();
        QCOMPARE(m_amb.mensagens(), QStringList{QStringLiteral("Arquivos Gerados Com Sucesso!")});
        QVERIFY(QFile::exists(outra + QStringLiteral("DESTINACAO_RECURSO_2017.XML")));
        d.EdSalvar->setText(m_amb.pastaReferencia());

        d.BitCriar->click();
        const QStringList m = m_amb.mensagens();
        QCOMPARE(m.size(), 1);
        QVERIFY2(m.first().startsWith(
                     QStringLiteral("Nenhum arquivo foi gerado: o arquivo \"DESTINACAO_RECURSO_2015.XML\"")),
                 qPrintable(m.first()));
        QVERIFY(!QFile::exists(m_amb.pastaReferencia() + QStringLiteral("DESTINACAO_RECURSO.XML")));
    }

    // A slow reading keeps the window alive: its timers run and it paints, the progress shows as busy, the
    // buttons are off but "Cancelar"; then the message, and all is as before.
    void leituraLentaMantemJanela()
    {
        const QString xls = m_amb.pasta() + QStringLiteral("lenta.xls");
        QVERIFY(gravar(xls, "x"));
        const QString leitor = leitorDeTeste(m_amb.pasta(), "sleep 0.8\nexit 2");
        QVERIFY(!leitor.isEmpty());
        Planilha::definirLeitorXls(leitor);

        TfrmImportaXLS d;
        d.show();
        d.CbSelecao->setCurrentIndex(0);
        d.EdCaminho->setText(xls);
        QVERIFY(!d.BitCancelar->isEnabled());
        bool viu = false, ativo = true, cancelar = false;
        int maximo = -1;
        QString status;
        QTimer::singleShot(300, &d, [&] {
            viu = true;
            ativo = d.BitAgis->isEnabled() || d.BitSair->isEnabled() || d.BitCriar->isEnabled();
            cancelar = d.BitCancelar->isEnabled();
            maximo = d.Progresso->maximum();
            status = d.LabStatus->text();
        });
        d.BitAgis->click();
        Planilha::definirLeitorXls(aplicBinaria("/bin/leitor-xls"));
        QVERIFY(viu);
        QVERIFY(!ativo);
        QVERIFY(cancelar);
        QCOMPARE(maximo, 0);
        QCOMPARE(status, QStringLiteral("Inicio da DESTINACAO_RECURSO_2017"));
        QCOMPARE(m_amb.mensagens(),
                 QStringList{QStringLiteral(
                     "Nenhum arquivo foi gerado: Não foi possível ler a planilha \"lenta.xls\": "
                     "o arquivo não é uma pasta de trabalho .xls.")});
        QVERIFY(d.BitAgis->isEnabled() && d.BitSair->isEnabled() && !d.BitCancelar->isEnabled());
        QVERIFY(d.isVisible());
    }

    // A box that only informs, asked for by an event that the reading lets run, opens beside the import as a
    // notice; it goes when the import ends, before the message that says how it ended.
    void avisoVaiComAImportacao()
    {
        const QString xls = m_amb.pasta() + QStringLiteral("lenta.xls");
        QVERIFY(gravar(xls, "x"));
        const QString leitor = leitorDeTeste(m_amb.pasta(), "sleep 0.8\nexit 2");
        QVERIFY(!leitor.isEmpty());
        Planilha::definirLeitorXls(leitor);
        const auto leitorReal =
            qScopeGuard([] { Planilha::definirLeitorXls(aplicBinaria("/bin/leitor-xls")); });

        TfrmImportaXLS d;
        d.show();
        d.CbSelecao->setCurrentIndex(0);
        d.EdCaminho->setText(xls);
        int avisosDurante = -1;
        QTimer::singleShot(300, &d, [&] {
            ShowMessageEspecial(QStringLiteral("Aviso durante a importação."), TipoMensagem::Aviso,
                                {Botao::Ok}, {}, {}, 0, Botao::Ok);
            avisosDurante = int(avisosSemEsperaAbertos().size());
        });
        int avisosNaMensagem = -1;
        m_amb.notificador.aoRegistrar = [&](const NotificadorGravador::Registro &) {
            avisosNaMensagem = int(avisosSemEsperaAbertos().size());
        };
        const auto semGancho = qScopeGuard([&] { m_amb.notificador.aoRegistrar = nullptr; });
        d.BitAgis->click();
        QCOMPARE(avisosDurante, 1);
        QCOMPARE(m_amb.mensagens().size(), 1);
        QCOMPARE(avisosNaMensagem, 0);
        QCOMPARE(avisosSemEsperaAbertos().size(), 0);
    }

    // The file the user chose is the one converted, whichever they fill in first (the name, then the file;
    // the file, then the name) and however the conversion is started (a click that takes the focus, or
    // the button pressed while the name box holds it, as the keyboard does): a workbook named after the
    // table in the same folder is neither converted nor touched. A chosen .xls is read as an .xls.
    void converteArquivoEscolhido_data()
    {
        QTest::addColumn<QString>("ordem");
        QTest::addColumn<QString>("escolhido");
        QTest::addColumn<QStringList>("esperados");
        const QStringList daXlsx{"2017|010101|Escolhida", "2017|000002|Segunda"};
        const QStringList doXls{"2017|010101|Recursos ordinários", "2017|000001|Código em texto",
                                "2017|000100|Número com ponto"};
        // clang-format off
        QTest::newRow("tabela e depois arquivo") << "tabela, arquivo, clique" << "escolhida.xlsx" << daXlsx;
        QTest::newRow("arquivo e depois tabela, clique") << "arquivo, tabela, clique" << "escolhida.xlsx" << daXlsx;
        QTest::newRow("arquivo e depois tabela, botão com o foco na tabela") << "arquivo, tabela, botão" << "escolhida.xlsx" << daXlsx;
        QTest::newRow("caminho digitado e depois tabela") << "digitado, tabela, botão" << "escolhida.xlsx" << daXlsx;
        QTest::newRow(".xls: tabela e depois arquivo") << "tabela, arquivo, clique" << "tabela.xls" << doXls;
        QTest::newRow(".xls: arquivo e depois tabela") << "arquivo, tabela, botão" << "tabela.xls" << doXls;
        // clang-format on
    }

    void converteArquivoEscolhido()
    {
        QFETCH(QString, ordem);
        QFETCH(QString, escolhido);
        QFETCH(QStringList, esperados);
        const QString planilhas = m_amb.pasta() + QStringLiteral("planilhas/");
        QVERIFY(QDir().mkpath(planilhas));
        const QString cabecalho = QStringLiteral("EXERCICIO|CODIGO|DESCRICAO");
        const QString homonima = planilhas + QStringLiteral("DESTINACAO_RECURSO_2017.xlsx");
        QVERIFY(criarXlsx(homonima, {cabecalho, "#2017|#999|Planilha com o nome da tabela"}));
        const QByteArray bytesHomonima = bytesDe(homonima);
        const QString arquivo = planilhas + escolhido;
        if (escolhido.endsWith(QLatin1String(".xls")))
            QVERIFY(QFile::copy(aplicTeste("/../planilhas/DESTINACAO_RECURSO_2017.xls"), arquivo));
        else
            QVERIFY(criarXlsx(arquivo, {cabecalho, "#2017|#10101|Escolhida", "#2017|#2|Segunda"}));
        const QString caminho = SistemaArquivos::caminhoExibido(arquivo);

        TfrmImportaXLS d;
        d.definirEscolhaArquivo([&] { return arquivo; });
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        const auto tabela = [&] {
            d.CbSelecao->setFocus();
            QTest::keyClicks(d.CbSelecao, QStringLiteral("DESTINACAO_RECURSO_2017.xlsx"));
            QCOMPARE(d.CbSelecao->currentText(), QStringLiteral("DESTINACAO_RECURSO_2017.xlsx"));
        };
        for (const QString &passo : ordem.split(QStringLiteral(", "))) {
            if (passo == QLatin1String("tabela")) {
                tabela();
            } else if (passo == QLatin1String("arquivo")) {
                QTest::mouseClick(d.BitLocalizar, Qt::LeftButton);
                QCOMPARE(d.EdCaminho->text(), caminho);
            } else if (passo == QLatin1String("digitado")) {
                QTest::mouseClick(d.EdCaminho, Qt::LeftButton);
                d.EdCaminho->selectAll();
                QTest::keyClicks(d.EdCaminho, caminho);
            } else if (passo == QLatin1String("clique")) {
                QTest::mouseClick(d.BitAgis, Qt::LeftButton);
            } else {
                QVERIFY(d.CbSelecao->hasFocus());
                d.BitAgis->click();
            }
        }
        QCOMPARE(m_amb.mensagens(), QStringList{QStringLiteral("Arquivos Gerados Com Sucesso!")});
        QCOMPARE(d.EdCaminho->text(), caminho);
        QCOMPARE(registros(m_amb.pastaReferencia() + QStringLiteral("DESTINACAO_RECURSO_2017.XML")),
                 esperados);
        QCOMPARE(bytesDe(homonima), bytesHomonima);
        QCOMPARE(QDir(planilhas).entryList(QDir::Files),
                 QStringList({"DESTINACAO_RECURSO_2017.xlsx", escolhido}));
    }

    // Leaving the name box points the path at the file of that name while the path is the default or what
    // the box put there, and leaves it alone once the user chose a file; a path typed and then cleared is
    // free again.
    void nomeApontaCaminhoAteEscolherArquivo()
    {
        const QString planilhas = m_amb.pasta() + QStringLiteral("planilhas/");
        const QString escolhida = planilhas + QStringLiteral("minha.xlsx");
        TfrmImportaXLS d;
        d.definirEscolhaArquivo([&] { return escolhida; });
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        const QString padrao = d.EdCaminho->text();
        const QString pastaPadrao = padrao.left(padrao.lastIndexOf(QLatin1Char('/')) + 1);
        const auto escolherNome = [&](const QString &nome) {
            d.CbSelecao->setFocus();
            d.CbSelecao->lineEdit()->selectAll();
            QTest::keyClicks(d.CbSelecao, nome);
            QTest::mouseClick(d.EdSalvar, Qt::LeftButton); // leaves the box
            QVERIFY(!d.CbSelecao->hasFocus());
        };
        escolherNome(QStringLiteral("DESTINACAO_RECURSO_2017.xlsx"));
        QCOMPARE(d.EdCaminho->text(), pastaPadrao + QStringLiteral("DESTINACAO_RECURSO_2017.xlsx"));
        escolherNome(QStringLiteral("ESPECIFICACAO_RECEITA_2017.xlsx"));
        QCOMPARE(d.EdCaminho->text(), pastaPadrao + QStringLiteral("ESPECIFICACAO_RECEITA_2017.xlsx"));

        QTest::mouseClick(d.BitLocalizar, Qt::LeftButton);
        QCOMPARE(d.EdCaminho->text(), SistemaArquivos::caminhoExibido(escolhida));
        escolherNome(QStringLiteral("DESTINACAO_RECURSO_2017.xlsx"));
        QCOMPARE(d.EdCaminho->text(), SistemaArquivos::caminhoExibido(escolhida));

        // Typed over and then cleared by the user: the box fills it again.
        QTest::mouseClick(d.EdCaminho, Qt::LeftButton);
        d.EdCaminho->selectAll();
        QTest::keyClick(d.EdCaminho, Qt::Key_Delete);
        QVERIFY(d.EdCaminho->text().isEmpty());
        escolherNome(QStringLiteral("DESTINACAO_RECURSO_GRUPO_2017.xlsx"));
        QCOMPARE(d.EdCaminho->text(), QStringLiteral("DESTINACAO_RECURSO_GRUPO_2017.xlsx"));
    }

    // "Cancelar" stops a reading under way, of an .xlsx (a sheet with a long comment, read a piece at a time)
    // or of an .xls (the reader program is stopped): nothing is written and the reference packet stays byte
    // for byte. Closing the dialog (Esc, its close box) asks first, in the program's own box, "Não" the
    // default: "Sim" stops the reading as "Cancelar" does, and once it has stopped the dialog says that the
    // import was cancelled and closes; "Não" lets the reading go on to its end, the dialog open. A stop from
    // outside (a stop signal, the end of the session: the program cancels its dialogs) asks nothing and stops
    // it the same way, and its end is said (on standard error, where the program's messages go once the stop
    // from outside was asked for).
    void leituraInterrompida_data()
    {
        QTest::addColumn<QString>("planilha");
        QTest::addColumn<bool>("fechar");
        QTest::addColumn<int>("resposta"); // to the question a close asks
        QTest::addColumn<bool>("deFora");
        // clang-format off
        QTest::newRow(".xlsx, Cancelar")       << "longa.xlsx" << false << int(Botao::Nenhum) << false;
        QTest::newRow(".xlsx, fechar, Sim")    << "longa.xlsx" << true  << int(Botao::Sim)    << false;
        QTest::newRow(".xlsx, fechar, Não")    << "longa.xlsx" << true  << int(Botao::Nao)    << false;
        QTest::newRow(".xls, Cancelar")        << "lenta.xls"  << false << int(Botao::Nenhum) << false;
        QTest::newRow(".xls, fechar, Sim")     << "lenta.xls"  << true  << int(Botao::Sim)    << false;
        QTest::newRow(".xlsx, parada de fora") << "longa.xlsx" << true  << int(Botao::Nenhum) << true;
        // clang-format on
    }

    void leituraInterrompida()
    {
        QFETCH(QString, planilha);
        QFETCH(bool, fechar);
        QFETCH(int, resposta);
        QFETCH(bool, deFora);
        // The program's end asked for is only recorded here.
        const AcaoEncerramentoNoEscopo semSaida([] {});
        CaixasModais caixas;
        caixas.instalar(m_amb.notificador);
        const QString arquivo = m_amb.pasta() + planilha;
        if (planilha.endsWith(QLatin1String(".xls"))) {
            QVERIFY(gravar(arquivo, "x"));
            // Without the stop, its answer would be "not an .xls workbook", after 20 s.
            const QString leitor = leitorDeTeste(m_amb.pasta(), "sleep 20\nexit 2");
            QVERIFY(!leitor.isEmpty());
            Planilha::definirLeitorXls(leitor);
        } else {
            QVERIFY(criarXlsx(arquivo, {"EXERCICIO|CODIGO|DESCRICAO",
                                        "#2017|#1|A@<!--" + QString(16 << 20, u'x') + "-->"}));
        }
        const QString referencia = m_amb.pastaReferencia() + QStringLiteral("DESTINACAO_RECURSO_2017.XML");
        QVERIFY(gravar(referencia, "antigo"));

        TfrmImportaXLS d;
        d.show();
        d.CbSelecao->setCurrentIndex(0);
        d.EdCaminho->setText(arquivo);
        if (fechar && !deFora)
            m_amb.notificador.respostas = {Botao(resposta)};
        bool fechouNaHora = true;
        bool lendoNaPergunta = false;
        caixas.comCaixaAberta = [&] { lendoNaPergunta = d.trabalhoEmAndamento(); };
        // The first time the window answers during the run (as it starts), the user stops it.
        QTimer::singleShot(0, &d, [&] {
            if (deFora) {
                // What a stop from outside does to the dialogs on screen
                // (Aplicacao::encerrarPorPedidoExterno): cancelled, and hidden at once.
                solicitarEncerramentoExterno();
                Aplicacao::fecharJanelasModais();
            } else if (fechar) {
                d.close();
                fechouNaHora = !d.isVisible();
            } else {
                QTest::mouseClick(d.BitCancelar, Qt::LeftButton);
            }
        });
        d.BitAgis->click();
        Planilha::definirLeitorXls(aplicBinaria("/bin/leitor-xls"));
        const QStringList cancelada{QStringLiteral("Nenhum arquivo foi gerado: a importação foi cancelada.")};
        const QString pergunta =
            QStringLiteral("A importação da planilha está em andamento.\rDeseja cancelar a importação?");
        if (fechar && !deFora && Botao(resposta) == Botao::Nao) {
            // Kept: the reading went on to its end, the whole comment read (a text longer than a cell takes,
            // which the import refuses), and the dialog stays.
            const QStringList mensagens = m_amb.mensagens();
            QCOMPARE(mensagens.size(), 2);
            QCOMPARE(mensagens.first(), pergunta);
            QVERIFY2(mensagens.last().endsWith(QStringLiteral("tem mais de 32767 caracteres.")),
                     qPrintable(mensagens.last()));
            QVERIFY(lendoNaPergunta);
            QVERIFY(d.isVisible());
            QVERIFY(d.BitAgis->isEnabled() && !d.BitCancelar->isEnabled());
            QCOMPARE(caixas.comFoco, caixas.mostradas);
            return;
        }
        QCOMPARE(bytesDe(referencia), QByteArray("antigo"));
        QCOMPARE(QDir(m_amb.pastaReferencia()).entryList({QStringLiteral("DESTINACAO*")}, QDir::Files),
                 QStringList{QStringLiteral("DESTINACAO_RECURSO_2017.XML")});
        if (fechar) {
            QVERIFY(deFora || !fechouNaHora);
            QVERIFY(!d.isVisible());
            QCOMPARE(m_amb.mensagens(), deFora ? cancelada : QStringList{pergunta} + cancelada);
            QVERIFY(deFora || lendoNaPergunta);
        } else {
            QVERIFY(d.isVisible());
            QCOMPARE(m_amb.mensagens(), cancelada);
            QVERIFY(d.BitAgis->isEnabled() && !d.BitCancelar->isEnabled());
        }
        // Stopped from outside, the end goes to standard error, without a box.
        QCOMPARE(caixas.comFoco, deFora ? caixas.mostradas - 1 : caixas.mostradas);
    }

    // The dialog as the program opens it (exec), with the program's own boxes (NotificadorTelas): Esc or the
    // close box during a conversion brings the real question, whose "Sim" button is clicked. The reading
    // stops, and then the dialog says that the import was cancelled, in a box of its own, and closes. That
    // box comes once the work has let go of everything: no work under way, none of its event processing below
    // the box, the wait cursor gone, the .xls reader ended, the reference packet as it was and nothing else
    // in its folder.
    void simAoFecharDizQueFoiCancelada_data()
    {
        QTest::addColumn<QString>("planilha");
        QTest::addColumn<bool>("esc"); // false: the close box
        QTest::newRow(".xlsx, Esc") << "longa.xlsx" << true;
        QTest::newRow(".xls, caixa de fechar") << "lenta.xls" << false;
    }

    void simAoFecharDizQueFoiCancelada()
    {
        QFETCH(QString, planilha);
        QFETCH(bool, esc);
        const QString arquivo = m_amb.pasta() + planilha;
        if (planilha.endsWith(QLatin1String(".xls"))) {
            QVERIFY(gravar(arquivo, "x"));
            // Without the stop, its answer would be "not an .xls workbook", after 20 s.
            const QString leitor = leitorDeTeste(m_amb.pasta(), ": > '" + QFile::encodeName(m_amb.pasta()) +
                                                                    "processo'.$$\nsleep 20\nexit 2");
            QVERIFY(!leitor.isEmpty());
            Planilha::definirLeitorXls(leitor);
        } else {
            QVERIFY(criarXlsx(arquivo, {"EXERCICIO|CODIGO|DESCRICAO",
                                        "#2017|#1|A@<!--" + QString(16 << 20, u'x') + "-->"}));
        }
        const auto leitorReal =
            qScopeGuard([] { Planilha::definirLeitorXls(aplicBinaria("/bin/leitor-xls")); });
        const QString referencia = m_amb.pastaReferencia() + QStringLiteral("DESTINACAO_RECURSO_2017.XML");
        QVERIFY(gravar(referencia, "antigo"));
        NotificadorTelas telas;
        const NotificadorNoEscopo comCaixas(&telas);

        TfrmImportaXLS d;
        d.show(); // its first showing fills the path with the default
        d.CbSelecao->setCurrentIndex(0);
        d.EdCaminho->setText(arquivo);
        // What each box shows, and what is held while it is open.
        struct Caixa {
            QString texto;
            bool sim = false; // has a "Sim" button
            bool emAndamento = false;
            int processamentos = -1;
            bool cursor = false;
            bool leitorVivo = false;
            QByteArray referencia;
            QStringList arquivos;
        };
        QList<Caixa> caixas;
        bool fechado = false;
        QTimer vigia;
        connect(&vigia, &QTimer::timeout, this, [&] {
            auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QAbstractButton *sim = nullptr;
            if (caixa && caixa->isVisible())
                for (QAbstractButton *b : caixa->buttons())
                    if (b->text() == QLatin1String("&Sim"))
                        sim = b;
            // "Sim" clicked once the box takes the user's clicks: in its first moment they go nowhere.
            if (sim && !caixa->property("vista").isNull()) {
                if (caixaAceitaEntrada(caixa))
                    QTest::mouseClick(sim, Qt::LeftButton);
                return;
            }
            if (caixa && caixa->isVisible() && caixa->property("vista").isNull()) {
                caixa->setProperty("vista", true);
                Caixa c;
                c.texto = caixa->text();
                c.sim = sim != nullptr;
                c.emAndamento = d.trabalhoEmAndamento();
                c.processamentos = Aplicacao::processamentosEmCurso();
                c.cursor = QApplication::overrideCursor() != nullptr;
                const qint64 leitor = processoDoLeitor(m_amb.pasta());
                c.leitorVivo = leitor != 0 && processoVivo(leitor);
                c.referencia = bytesDe(referencia);
                c.arquivos = QDir(m_amb.pastaReferencia()).entryList(QDir::Files);
                caixas << c;
                if (!sim)
                    caixa->done(QMessageBox::Ok);
                return;
            }
            // At the first time the window answers once the reading runs (the .xls reader started), the user
            // closes the dialog; the boxes are then looked for every 10 ms.
            if (fechado || !d.trabalhoEmAndamento() || !d.isVisible() ||
                (planilha.endsWith(QLatin1String(".xls")) && processoDoLeitor(m_amb.pasta()) == 0))
                return;
            fechado = true;
            vigia.setInterval(10);
            if (esc)
                QTest::keyClick(&d, Qt::Key_Escape);
            else
                d.close();
        });
        vigia.start(0);
        QTimer::singleShot(0, &d, [&] { d.BitAgis->click(); });
        // A dialog left open by a failure ends the case instead of the test's time.
        QTimer::singleShot(30'000, &d, [&] { d.done(-1); });
        QElapsedTimer relogio;
        relogio.start();
        const int resultado = d.exec();
        vigia.stop();

        QCOMPARE(resultado, int(QDialog::Rejected));
        QVERIFY(fechado);
        QVERIFY2(relogio.elapsed() < 15'000, qPrintable(QString::number(relogio.elapsed())));
        QCOMPARE(caixas.size(), 2);
        const QString pergunta =
            QStringLiteral("A importação da planilha está em andamento.\nDeseja cancelar a importação?");
        QCOMPARE(caixas.at(0).texto, pergunta);
        QVERIFY(caixas.at(0).sim);
        QVERIFY(caixas.at(0).emAndamento);
        const Caixa &fim = caixas.at(1);
        QCOMPARE(fim.texto, QStringLiteral("Nenhum arquivo foi gerado: a importação foi cancelada."));
        QVERIFY(!fim.sim);
        QVERIFY(!fim.emAndamento);
        QCOMPARE(fim.processamentos, 0);
        QVERIFY(!fim.cursor);
        QVERIFY(!fim.leitorVivo);
        QCOMPARE(fim.referencia, QByteArray("antigo"));
        QCOMPARE(fim.arquivos, QStringList{QStringLiteral("DESTINACAO_RECURSO_2017.XML")});
        QVERIFY(!d.isVisible());
        QCOMPARE(bytesDe(referencia), QByteArray("antigo"));
        QCOMPARE(m_amb.mensagens(), QStringList());
    }

    // Ctrl+C in the terminal during the reading of an .xls: SIGINT to the program's process group (here the
    // test's, a group of its own for the moment), and SIGTERM the same way. The program takes it (the watcher
    // hands it to the event loop, which cancels the dialogs as Aplicacao::encerrarPorPedidoExterno does) and
    // stops the reader, which the signal does not reach: the import says it was cancelled, never that the
    // workbook is damaged, the reference packet stays byte for byte and the reader is not left running.
    void sinalAoGrupoDuranteLeitura_data()
    {
        QTest::addColumn<int>("sinal");
        QTest::newRow("SIGINT (Ctrl+C)") << int(SIGINT);
        QTest::newRow("SIGTERM") << int(SIGTERM);
    }

    void sinalAoGrupoDuranteLeitura()
    {
        QFETCH(int, sinal);
        const AcaoEncerramentoNoEscopo semSaida([] {});
        SinalTermino termino;
        int recebidos = 0;
        connect(&termino, &SinalTermino::recebido, this, [&recebidos] {
            ++recebidos;
            solicitarEncerramentoExterno();
            Aplicacao::fecharJanelasModais();
        });
        const QString arquivo = m_amb.pasta() + QStringLiteral("lenta.xls");
        QVERIFY(gravar(arquivo, "x"));
        // Without the stop, its answer would be "not an .xls workbook", after 20 s.
        const QString leitor = leitorDeTeste(m_amb.pasta(), ": > '" + QFile::encodeName(m_amb.pasta()) +
                                                                "processo'.$$\nsleep 20\nexit 2");
        QVERIFY(!leitor.isEmpty());
        Planilha::definirLeitorXls(leitor);
        const QString referencia = m_amb.pastaReferencia() + QStringLiteral("DESTINACAO_RECURSO_2017.XML");
        QVERIFY(gravar(referencia, "antigo"));
        const pid_t grupo = ::getpgrp();
        QVERIFY(::setpgid(0, 0) == 0 || ::getpgrp() == ::getpid());
        const auto voltar = qScopeGuard([grupo] { ::setpgid(0, grupo); });

        TfrmImportaXLS d;
        d.show();
        d.CbSelecao->setCurrentIndex(0);
        d.EdCaminho->setText(arquivo);
        // Once the reader runs, the signal goes to the group, from the window's events.
        qint64 processo = 0;
        QTimer vigia;
        connect(&vigia, &QTimer::timeout, this, [&] {
            if (processo == 0 && (processo = processoDoLeitor(m_amb.pasta())) != 0)
                ::kill(0, sinal);
        });
        vigia.start(20);
        d.BitAgis->click();
        vigia.stop();
        Planilha::definirLeitorXls(aplicBinaria("/bin/leitor-xls"));
        QVERIFY(processo != 0);
        QCOMPARE(m_amb.mensagens(),
                 QStringList{QStringLiteral("Nenhum arquivo foi gerado: a importação foi cancelada.")});
        QCOMPARE(recebidos, 1);
        QVERIFY(!d.isVisible());
        QCOMPARE(bytesDe(referencia), QByteArray("antigo"));
        QVERIFY(!processoVivo(processo));
    }

    // A workbook whose archive lists a hundred thousand entries, the last a second copy of the sheet: its
    // names take a while to check. The window paints and takes the click while they are checked, and
    // "Cancelar" stops the import there: had the check run to its end, the import would have refused the
    // copy instead. Nothing is written and the reference packet stays byte for byte.
    void cancelarNaConferenciaDosNomes()
    {
        const QString arquivo = m_amb.pasta() + QStringLiteral("muitas.xlsx");
        QList<QPair<QString, QString>> partes = partesXlsx({"EXERCICIO|CODIGO|DESCRICAO", "#2017|#1|A"});
        for (int i = 0; i < 100'000; ++i)
            partes << qMakePair(QStringLiteral("docProps/p%1.xml").arg(i), QString());
        partes << qMakePair(QStringLiteral("xl/worksheets/sheet2.xml"), QString());
        QVERIFY(criarZip(arquivo, partes, false));
        const QString referencia = m_amb.pastaReferencia() + QStringLiteral("DESTINACAO_RECURSO_2017.XML");
        QVERIFY(gravar(referencia, "antigo"));

        TfrmImportaXLS d;
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        d.CbSelecao->setCurrentIndex(0);
        d.EdCaminho->setText(arquivo);
        // At the first progress of the check, the user clicks "Cancelar": the click arrives when the window
        // next answers. Paintings of the bar are counted from then on, while the run lasts.
        int posicaoNoClique = -1, maximoNoClique = -1, pinturas = 0;
        // The import's own code runs those events (Aplicacao::processarEventos): meanwhile the main window
        // frees no work area.
        int processamentos = 0;
        bool pedido = false;
        struct ContaPinturas : QObject {
            int *pinturas;
            QPushButton *cancelar;
            bool eventFilter(QObject *, QEvent *e) override
            {
                *pinturas += e->type() == QEvent::Paint && cancelar->isEnabled();
                return false;
            }
        } conta;
        conta.pinturas = &pinturas;
        conta.cancelar = d.BitCancelar;
        QObject::connect(d.Progresso, &QProgressBar::valueChanged, &d, [&](int valor) {
            if (pedido || valor <= 0 || !d.BitCancelar->isEnabled())
                return;
            pedido = true;
            d.Progresso->installEventFilter(&conta);
            QTimer::singleShot(0, &d, [&] {
                processamentos = Aplicacao::processamentosEmCurso();
                posicaoNoClique = d.Progresso->value();
                maximoNoClique = d.Progresso->maximum();
                QTest::mouseClick(d.BitCancelar, Qt::LeftButton);
            });
        });
        d.BitAgis->click();
        d.Progresso->removeEventFilter(&conta);
        QCOMPARE(m_amb.mensagens(),
                 QStringList{QStringLiteral("Nenhum arquivo foi gerado: a importação foi cancelada.")});
        QVERIFY(posicaoNoClique > 0 && posicaoNoClique < maximoNoClique);
        QCOMPARE(processamentos, 1);
        QVERIFY(pinturas > 0);
        QCOMPARE(bytesDe(referencia), QByteArray("antigo"));
        QCOMPARE(QDir(m_amb.pastaReferencia()).entryList({QStringLiteral("DESTINACAO*")}, QDir::Files),
                 QStringList{QStringLiteral("DESTINACAO_RECURSO_2017.XML")});
        QVERIFY(d.BitAgis->isEnabled() && !d.BitCancelar->isEnabled());
    }
};

} // namespace

QTEST_MAIN(TstImportaXLSTela)
#include "tst_importaxlsui.moc"
