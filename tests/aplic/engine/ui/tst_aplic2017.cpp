// O formulário do gerador: escolhas restauradas e gravadas no TCEMTPARAM.INI, listas de arquivos por tipo
// de carga, modo do desenvolvedor, a geração com geradores de teste (imagens e cores da lista, botão
// "Cancelar" que interrompe antes do próximo arquivo) e a aba do log.
#include "../../../frame/ui/AmbienteTelas.h"

#include "Aplicacao.h"
#include "ArquivoIni.h"
#include "DadosAplic2017.h"
#include "GradeDados.h"
#include "LogGeracao.h"
#include "ModeloTabela.h"
#include "MotorGeracao.h"
#include "RegistroGeradores.h"
#include "TiposCarga.h"
#include "UAplic2017.h"
#include "ULicittemp.h"
#include "UPrincipalMT8.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

namespace {

// A test generator: one row (or none), maybe with an error or a warning first.
FuncaoGerador gerador(const QString &arquivo, int linhas, const QString &problema = {}, bool aviso = false,
                      std::function<void()> durante = {})
{
    return [=](ContextoGeracao &c) {
        MotorGeracao &m = c.motor();
        c.motor().arquivoAtual().ArqXML = arquivo;
        if (!m.CRIAR_ARQ())
            return;
        if (durante)
            durante();
        TabelaMemoria t({DefCampo::texto(QStringLiteral("CAMPO"), 10)});
        for (int i = 0; i < linhas; ++i)
            t.acrescentar({QStringLiteral("X")});
        if (!problema.isEmpty()) {
            c.motor().arquivoAtual().Advertencia = aviso;
            m.Log(problema, QStringLiteral("Corrija no cadastro"), 1);
        }
        m.Fecha_arq(t.quantidade(), t);
    };
}

class TstAplic2017 : public QObject
{
    Q_OBJECT

    AmbienteTelas amb;
    std::unique_ptr<TDMAplic2017> dados;
    std::unique_ptr<RegistroGeradores> registro;

    std::unique_ptr<TFrmAplic2017> abrir()
    {
        auto f = std::make_unique<TFrmAplic2017>(*dados, *registro);
        f->execucao().definirPastaReferencia([this] { return amb.pastaReferencia(); });
        f->execucao().definirInstalacoes({});
        f->FormShow();
        return f;
    }
    QString ini() const { return amb.pasta() + QStringLiteral("ARQ2017/TCEMTPARAM.INI"); }
    static QStringList itens(const QListWidget *l)
    {
        QStringList r;
        for (int i = 0; i < l->count(); ++i)
            r << l->item(i)->text();
        return r;
    }
    // The first generators the planning load calls that write a ticked file of its list.
    QList<const GeradorRegistrado *> primeiros(int n)
    {
        QList<const GeradorRegistrado *> r;
        QStringList marcados;
        for (const ItemListaArquivos &i : registro->listaArquivos(PecasPlanejamento))
            if (i.habilitado)
                marcados << i.arquivo.toUpper();
        for (const GeradorRegistrado *g : registro->ordemChamada(PecasPlanejamento))
            if (!g->semEscrita && marcados.contains(g->arquivo.toUpper()) && r.size() < n)
                r << g;
        return r;
    }
    // The form on a planning load of entity 1 into a fresh output folder; the resource-source check,
    // which reads the accounting data, is switched off.
    std::unique_ptr<TFrmAplic2017> abrirParaGerar()
    {
        const QString saida = amb.pasta() + QStringLiteral("SAIDA/");
        QDir().mkpath(saida);
        auto f = abrir();
        f->ComboTIPO->setCurrentIndex(PecasPlanejamento);
        f->ComboTIPOChange();
        f->CheckFonteRecurso->setChecked(false);
        f->EdtLocal->setText(saida);
        return f;
    }
    QTreeWidgetItem *linha(TFrmAplic2017 &f, const QString &arquivo)
    {
        const auto achados = f.LstArqs->findItems(arquivo, Qt::MatchExactly, 0);
        return achados.isEmpty() ? nullptr : achados.first();
    }

  private slots:
    void init()
    {
        QVERIFY2(amb.preparar(), qPrintable(amb.motivo));
        QVERIFY(amb.criarReferencia());
        // The demo's deduction revenues still lack the court's code (filled by the revenue configuration).
        QCOMPARE(AmbienteTelas::outro(QStringLiteral(
                     "UPDATE RECORC_DEDUCOES SET COD_TCE = '9721.01.02.00' WHERE COD_TCE IS NULL")),
                 QVariant(true));
        dados = std::make_unique<TDMAplic2017>();
        registro = std::make_unique<RegistroGeradores>();
    }
    void cleanup()
    {
        registro.reset();
        dados.reset();
        amb.liberar();
    }

    void primeiraAberturaSemIni()
    {
        // The entity list of the demo's prefeitura and câmara only.
        QCOMPARE(AmbienteTelas::outro(QStringLiteral("DELETE FROM TABEMPRESA WHERE EMPRESA NOT IN (1, 2)")),
                 QVariant(true));
        auto f = abrir();
        QCOMPARE(f->windowTitle(), QStringLiteral("Gerador XML (Aplic)"));
        QCOMPARE(f->ComboTIPO->currentIndex(), int(CargaMensal));
        QCOMPARE(f->CbMes->currentText(), QStringLiteral("01 - JANEIRO"));
        QCOMPARE(f->Cbent->currentIndex(), 0);
        QCOMPARE(f->Cbent->itemText(0), QStringLiteral("0001 - PREFEITURA MUNICIPAL DE VILA DEMONSTRAÇÃO"));
        QCOMPARE(f->Cbent->count(), 2);
        QVERIFY(f->EdtLocal->text().isEmpty());
        QVERIFY(f->CheckData31->isChecked());
        QVERIFY(!f->PageControl->isTabVisible(f->PageControl->indexOf(f->TabSQL)));
        QVERIFY(!f->PageControl->isTabVisible(f->PageControl->indexOf(f->TabErros)));
        QVERIFY(f->LabAviso->isVisibleTo(f->TabErros));
        QCOMPARE(f->contexto().TipoDataMov, QStringLiteral("INICIAL"));
    }

    void opcoesRestauradasEGravadas()
    {
        {
            ArquivoIni i(ini());
            i.gravarTexto("TCEMT", "CAMINHO", "C:\\SAIDA\\");
            i.gravarInteiro("TCEMT", "TIPOARQUIVO", 8);
            i.gravarBool("TCEMT", "CHECKDATA_31", false);
            i.gravarTexto("TCEMT", "DATATEMPESTIVO", "01/03/2017");
            i.gravarInteiro("TCEMT", "REFERENCIA", 4);
            i.gravarInteiro("TCEMT", "ENTIDADE", 1);
            i.gravarTexto("TCEMT", "DATAMOVDIARIO", "FINAL");
            i.gravarTexto("TCEMT", "OUTRA", "fica");
            i.salvar();
        }
        auto f = abrir();
        // Shown with the host's separators; stored as it was read.
        QCOMPARE(f->EdtLocal->text(), QDir::toNativeSeparators(QStringLiteral("C:/SAIDA/")));
        QCOMPARE(f->ComboTIPO->currentIndex(), int(CargaEnvioImediato));
        QVERIFY(!f->CheckData31->isChecked());
        QCOMPARE(f->EdDtTemp->text(), QStringLiteral("01/03/2017"));
        QVERIFY(f->EdDtTemp->isVisibleTo(f.get()));
        QCOMPARE(f->LabMes->text(), QStringLiteral("Data de Referência"));
        QVERIFY(f->BtnLicitacao->isEnabled());
        // Any kind but the monthly empties the month box.
        QCOMPARE(f->CbMes->currentIndex(), -1);
        QCOMPARE(f->Cbent->currentIndex(), 1);
        QCOMPARE(f->contexto().TipoDataMov, QStringLiteral("FINAL"));

        f->ComboTIPO->setCurrentIndex(CargaMensal);
        f->ComboTIPOChange();
        QCOMPARE(f->CbMes->currentIndex(), 0);
        QVERIFY(!f->BtnLicitacao->isEnabled());
        f->CbMes->setCurrentIndex(2);
        f->CheckData31->setChecked(true);
        f->close();

        ArquivoIni lido(ini());
        QCOMPARE(lido.lerTexto("TCEMT", "CAMINHO"), QStringLiteral("C:\\SAIDA\\"));
        QCOMPARE(lido.lerTexto("TCEMT", "CAMINHOVISUAL"),
                 QStringLiteral("C:\\SAIDA\\CARGA MENSAL (03 - MARÇO)\\"));
        QCOMPARE(lido.lerInteiro("TCEMT", "TIPOARQUIVO"), 2);
        QCOMPARE(lido.lerInteiro("TCEMT", "REFERENCIA"), 2);
        QCOMPARE(lido.lerInteiro("TCEMT", "ENTIDADE"), 1);
        QCOMPARE(lido.lerTexto("TCEMT", "DATATEMPESTIVO"), QStringLiteral("01/03/2017"));
        QCOMPARE(lido.lerTexto("TCEMT", "CHECKDATA_31"), QStringLiteral("1"));
        QCOMPARE(lido.lerTexto("TCEMT", "ULTIMOCAMINHOGERADO"), QString());
        QCOMPARE(lido.lerTexto("TCEMT", "OUTRA"), QStringLiteral("fica"));
    }

    void listasPorTipo_data()
    {
        QTest::addColumn<int>("tipo");
        for (int t = 0; t < QTD_TIPOS_CARGA; ++t)
            QTest::newRow(qPrintable(textoTipoCarga(t))) << t;
    }
    void listasPorTipo()
    {
        QFETCH(int, tipo);
        auto f = abrir();
        f->ComboTIPO->setCurrentIndex(tipo);
        f->ComboTIPOChange();
        QStringList esperados;
        for (const ItemListaArquivos &i : registro->listaArquivos(tipo))
            esperados << i.texto;
        QCOMPARE(itens(f->CheckXML), esperados);
        QVERIFY(!esperados.isEmpty());
        for (int i = 0; i < f->CheckXML->count(); ++i) {
            const QListWidgetItem *item = f->CheckXML->item(i);
            const bool ignorado = RegistroGeradores::itemIgnorado(item->text());
            QCOMPARE(bool(item->flags() & Qt::ItemIsEnabled), !ignorado);
            QCOMPARE(item->checkState() == Qt::Checked, !ignorado);
        }

        // Unticking "Marcar/Desmarcar Todos." unticks everything; ticking it again ticks the enabled ones.
        f->CheckBoxXML->setChecked(false);
        f->CheckBoxXMLClick();
        for (int i = 0; i < f->CheckXML->count(); ++i)
            QCOMPARE(f->CheckXML->item(i)->checkState(), Qt::Unchecked);
        f->CheckBoxXML->setChecked(true);
        f->CheckBoxXMLClick();

        // "Mostrar Ignorados" off leaves out the vetoed and payroll items; on brings them back.
        f->CheckIgnorados->setChecked(false);
        f->CheckIgnoradosClick();
        QStringList semIgnorados;
        for (const ItemListaArquivos &i : registro->listaArquivos(tipo, false))
            semIgnorados << i.texto;
        QCOMPARE(itens(f->CheckXML), semIgnorados);
        f->CheckIgnorados->setChecked(true);
        f->CheckIgnoradosClick();
        QCOMPARE(itens(f->CheckXML), esperados);
    }

    void licitacoesDaoADataDeEnvio()
    {
        auto f = abrir();
        f->ComboTIPO->setCurrentIndex(CargaEnvioImediato);
        f->ComboTIPOChange();
        int aberturas = 0;
        f->mostrarLicitacoes = [&](TFrmLicitTemp &d) {
            ++aberturas;
            d.abrir();
            d.DBGrid1->irParaLinha(d.CdsLicit().localizar(QStringLiteral("NUMLIC"), 2));
            return int(QDialog::Accepted);
        };
        f->BtnLicitacaoClick();
        QCOMPARE(aberturas, 1);
        QCOMPARE(f->EdDtTemp->text(), QStringLiteral("01/03/2017"));

        // A row without a date, or a cancel, keeps what the box holds.
        f->mostrarLicitacoes = [](TFrmLicitTemp &d) {
            d.abrir();
            d.DBGrid1->irParaLinha(d.CdsLicit().localizar(QStringLiteral("NUMLIC"), 3));
            return int(QDialog::Accepted);
        };
        f->BtnLicitacaoClick();
        QCOMPARE(f->EdDtTemp->text(), QStringLiteral("01/03/2017"));
    }

    void modoDesenvolvedor()
    {
        auto f = abrir();
        f->abrirDesenvolvedor();
        QVERIFY(!f->PageControl->isTabVisible(f->PageControl->indexOf(f->TabSQL)));
        QVERIFY(!f->contexto().FazDEBUG);
        QVERIFY(f->EdtLocal->text().isEmpty());

        amb.dm().AbreDesenv = true;
        f->abrirDesenvolvedor();
        QVERIFY(f->PageControl->isTabVisible(f->PageControl->indexOf(f->TabSQL)));
        QVERIFY(f->contexto().FazDEBUG);
        QVERIFY(f->CheckFazComErros->isChecked());
        QVERIFY(!f->CheckFonteRecurso->isChecked());
        QVERIFY(f->CheckIgnoraRecDes->isVisibleTo(f.get()));
        QVERIFY(f->LabContaDuplicada->isVisibleTo(f.get()));
        // The notice of the log tab shows only while files with errors are not written.
        QVERIFY(!f->LabAviso->isVisibleTo(f->TabErros));
        QVERIFY(f->EdtLocal->text().startsWith(QDir::tempPath() + QStringLiteral("/MT - APLIC")));
        QVERIFY(QDir(SistemaArquivos::caminhoReal(f->EdtLocal->text())).exists());
    }

    // Developer mode shows every status text a run fills: the account being written and the rows ignored
    // as duplicates under the legend, the counts of errors beside the log's filters. At their longest (an
    // account of the plan's full depth, five-digit counts) they leave the form no wider than it opened, so
    // that it still fits the work space it fitted.
    void textosDaGeracaoNaoAlargamOFormulario()
    {
        auto f = abrir();
        amb.dm().AbreDesenv = true;
        f->abrirDesenvolvedor();
        f->show();
        QCoreApplication::processEvents();
        const int largura = f->minimumSizeHint().width();
        f->inicioExecucao();
        f->rotuloContaMovimento(QStringLiteral(" Inserindo Conta: 1.1.1.11.19.02.01"));
        f->rotuloContaDuplicada(QStringLiteral("12345 Conta Ignorada duplicada - Conta: 1.1.1.11.19.02.01"));
        QCoreApplication::processEvents(); // as the run lets the screen follow it
        f->rotuloErrosEncontrados(LogGeracao::textoErrosEncontrados(12345));
        f->rotuloErrosIgnorados(LogGeracao::textoErrosIgnorados(12345));
        f->mostrarLog(true);
        QCoreApplication::processEvents();
        QVERIFY2(f->minimumSizeHint().width() <= largura,
                 qPrintable(QStringLiteral("%1 depois da geração, %2 antes")
                                .arg(f->minimumSizeHint().width())
                                .arg(largura)));
    }

    void geracaoPreencheListaELog()
    {
        auto f = abrirParaGerar();
        const QString saida = f->EdtLocal->text();
        const auto g = primeiros(4);
        QCOMPARE(g.size(), 4);
        QStringList legendas;
        registro->registrarGerador(
            g[0]->metodo, gerador(g[0]->arquivo, 1, {}, false, [&] { legendas << f->BtnFechar->text(); }));
        registro->registrarGerador(g[1]->metodo,
                                   gerador(g[1]->arquivo, 1, QStringLiteral("Banco sem código")));
        registro->registrarGerador(g[2]->metodo,
                                   gerador(g[2]->arquivo, 1, QStringLiteral("Sem endereço"), true));
        registro->registrarGerador(g[3]->metodo, gerador(g[3]->arquivo, 0));
        amb.mensagens();
        const ResultadoExecucao r = f->BtnConfirmaClick();
        QVERIFY2(r.fim == FimExecucao::ComErros, qPrintable(r.mensagem));
        QCOMPARE(legendas, QStringList{QStringLiteral("Cancelar")});
        QCOMPARE(f->BtnFechar->text(), QStringLiteral("Fechar"));

        const QList<QPair<ImagemEstado, QString>> esperados{
            {ImagemEstado::GeradoComSucesso, QString()},
            {ImagemEstado::CriadoComErros, QStringLiteral("1 REGISTROS COM ERROS!")},
            {ImagemEstado::ComAdvertencias, QStringLiteral("COM ADVERTÊNCIA!")},
            {ImagemEstado::SemRegistros, QString()}};
        for (int i = 0; i < 4; ++i) {
            QTreeWidgetItem *l = linha(*f, g[i]->arquivo);
            QVERIFY2(l, qPrintable(g[i]->arquivo));
            QCOMPARE(l->data(0, Qt::UserRole).toInt(), int(esperados[i].first));
            QCOMPARE(l->text(5), esperados[i].second);
            QCOMPARE(l->text(1), QStringLiteral("PEÇAS DE PLANEJAMENTO"));
        }
        // The file list shows every name and status whole.
        for (int i = 0; i < 4; ++i) {
            const int r = f->LstArqs->indexOfTopLevelItem(linha(*f, g[i]->arquivo));
            for (int c : {0, 1, 5})
                QVERIFY2(!GradeDados::textoCortado(f->LstArqs, f->LstArqs->model()->index(r, c)),
                         qPrintable(QStringLiteral("%1/%2").arg(g[i]->arquivo).arg(c)));
        }
        QCOMPARE(linha(*f, g[1]->arquivo)->background(0).color(), QColor(255, 230, 230));
        QCOMPARE(linha(*f, g[2]->arquivo)->background(0).color(), f->palette().button().color());
        QCOMPARE(linha(*f, g[0]->arquivo)->background(0).style(), Qt::NoBrush);

        // The log tab: shown and current, both entries, the filters as predicates.
        QVERIFY(f->PageControl->isTabVisible(f->PageControl->indexOf(f->TabErros)));
        QCOMPARE(f->PageControl->currentWidget(), f->TabErros);
        QCOMPARE(f->modeloLog()->rowCount(), 2);
        QCOMPARE(f->modeloLog()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("MSG"));
        QCOMPARE(f->modeloLog()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("N.º da Linha"));
        QCOMPARE(f->LabContaErros->text(), QStringLiteral("1 Erro Encontrado."));
        QVERIFY(f->ComboXML->findText(g[1]->arquivo) > 0);
        f->ComboFiltroErro->setCurrentText(QStringLiteral("Erros"));
        QCOMPARE(f->modeloLog()->rowCount(), 1);
        f->ComboFiltroErro->setCurrentText(QStringLiteral("Advertências"));
        f->ComboXML->setCurrentText(g[1]->arquivo);
        QCOMPARE(f->modeloLog()->rowCount(), 0);
        f->ComboFiltroErro->setCurrentIndex(3);
        QCOMPARE(f->modeloLog()->rowCount(), 1);
        f->ComboXML->setCurrentText(QStringLiteral("TODOS"));
        QCOMPARE(f->modeloLog()->rowCount(), 2);

        // The current cell's full text goes to the memo below the grid, which shows it whole too.
        const int colDescricao = f->modeloLog()->colunaDoCampo(QStringLiteral("DESCRICAO"));
        for (int r = 0; r < f->modeloLog()->rowCount(); ++r)
            for (int c = 1; c < f->modeloLog()->columnCount(); ++c)
                QVERIFY2(!GradeDados::textoCortado(f->DBGrid1, f->modeloLog()->index(r, c)),
                         qPrintable(f->modeloLog()->textoCelula(r, c)));
        f->DBGrid1->setCurrentIndex(f->modeloLog()->index(1, colDescricao));
        QVERIFY(!f->Memo3->toPlainText().isEmpty());
        QCOMPARE(f->Memo3->toPlainText(), f->modeloLog()->textoCelula(1, colDescricao).trimmed());

        int impressoes = 0;
        f->imprimirLog = [&] { ++impressoes; };
        f->BtnImprimirClick();
        QCOMPARE(impressoes, 1);
        DM->CdsLog.esvaziar();
        f->filtrarLog();
        amb.mensagens();
        f->BtnImprimirClick();
        QCOMPARE(impressoes, 1);
        QCOMPARE(amb.mensagens(), QStringList{QStringLiteral("Não há registros para Imprimir!!!")});

        // The last generated folder is remembered.
        f->GravaINI();
        QCOMPARE(ArquivoIni(ini()).lerTexto("TCEMT", "ULTIMOCAMINHOGERADO"),
                 saida + QStringLiteral("PEÇAS DE PLANEJAMENTO\\"));
    }

    // The account files report through the engine the account being written and the rows whose key was
    // already in the file; the form shows both, and the next run starts with them empty.
    void rotulosDasContas()
    {
        auto f = abrirParaGerar();
        const auto g = primeiros(1);
        QCOMPARE(g.size(), 1);
        registro->registrarGerador(g[0]->metodo, [&](ContextoGeracao &c) {
            MotorGeracao &m = c.motor();
            c.motor().arquivoAtual().ArqXML = g[0]->arquivo;
            if (!m.CRIAR_ARQ())
                return;
            m.contaInserida(QStringLiteral("1.1.1.11.19.02.01"));
            m.contaDuplicada(1, QStringLiteral("1.1.1.11.19.02.00"));
            m.contaDuplicada(2, QStringLiteral("1.1.1.11.19.02.01"));
            TabelaMemoria t({DefCampo::texto(QStringLiteral("CAMPO"), 10)});
            m.Fecha_arq(t.quantidade(), t);
        });
        QVERIFY(!f->LabContaDuplicada->isVisibleTo(f.get()));
        QVERIFY(f->LabContaMov->isVisibleTo(f.get()));
        const ResultadoExecucao r = f->BtnConfirmaClick();
        QVERIFY2(r.fim == FimExecucao::Sucesso, qPrintable(r.mensagem));
        QCOMPARE(f->LabContaMov->text(), QStringLiteral(" Inserindo Conta: 1.1.1.11.19.02.01"));
        QCOMPARE(f->LabContaDuplicada->text(),
                 QStringLiteral("2 Conta Ignorada duplicada - Conta: 1.1.1.11.19.02.01"));

        registro->registrarGerador(g[0]->metodo, gerador(g[0]->arquivo, 1));
        QVERIFY(f->BtnConfirmaClick().fim == FimExecucao::Sucesso);
        QCOMPARE(f->LabContaMov->text(), QString());
        QCOMPARE(f->LabContaDuplicada->text(), QString());
    }

    // The folder chosen with the button is shown the host's way, ending in its separator: on Linux no "\\"
    // is added; it is stored as shown.
    void pastaEscolhidaDoJeitoDoSistema()
    {
        auto f = abrir();
        const QString escolhida = amb.pasta() + QStringLiteral("SAIDA");
        QString inicio = QStringLiteral("<não perguntou>");
        f->escolherPastaSaida = [&](const QString &atual) {
            inicio = atual;
            return escolhida;
        };
        f->btnAbreClick();
        QCOMPARE(inicio, QString());
        const QString esperado = QDir::toNativeSeparators(escolhida) + QDir::separator();
        QCOMPARE(f->EdtLocal->text(), esperado);
#ifndef Q_OS_WIN
        QVERIFY(!f->EdtLocal->text().contains(QLatin1Char('\\')));
#endif
        // Again, from where it is: the separator is not doubled; a cancel keeps the folder.
        f->escolherPastaSaida = [&](const QString &atual) {
            inicio = atual;
            return escolhida + QLatin1Char('/');
        };
        f->btnAbreClick();
        QCOMPARE(inicio, escolhida + QLatin1Char('/'));
        QCOMPARE(f->EdtLocal->text(), esperado);
        f->escolherPastaSaida = [](const QString &) { return QString(); };
        f->btnAbreClick();
        QCOMPARE(f->EdtLocal->text(), esperado);
        f->close();
        QCOMPARE(ArquivoIni(ini()).lerTexto("TCEMT", "CAMINHO"), esperado);
    }

    // In the main window at 1024×600, not maximised, the form's buttons can be reached.
    void botoesAlcancaveisEm1024Por600()
    {
        const bool fecharAoSair = QGuiApplication::quitOnLastWindowClosed();
        QGuiApplication::setQuitOnLastWindowClosed(false);
        const auto restaurar =
            qScopeGuard([fecharAoSair] { QGuiApplication::setQuitOnLastWindowClosed(fecharAoSair); });
        TFrmPrincipalMT8 janela;
        QPointer<TFrmAplic2017> form;
        janela.registrarFilho(QStringLiteral("TFrmAplic2017"), [&] {
            form = new TFrmAplic2017(*dados, *registro);
            return form.data();
        });
        // This folder is no installation: the start-up's checks fail and close the window; shown again, it
        // holds the work area.
        janela.show();
        QCoreApplication::processEvents();
        janela.show();
        janela.setWindowState(Qt::WindowNoState);
        janela.resize(TFrmPrincipalMT8::TAMANHO_MINIMO_TELA);
        janela.BtnGerarClick();
        QCoreApplication::processEvents();
        QVERIFY(form);
        QCOMPARE(janela.size(), TFrmPrincipalMT8::TAMANHO_MINIMO_TELA);

        QMdiArea *area = janela.areaTrabalho();
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
        QCoreApplication::processEvents();
        for (QPushButton *b : {form->BtnConfirma, form->BtnFechar}) {
            QVERIFY(b->isVisible());
            const QRect onde(b->mapTo(area->viewport(), QPoint(0, 0)), b->size());
            QVERIFY2(area->viewport()->rect().contains(onde),
                     qPrintable(QStringLiteral("%1: %2,%3 %4x%5 em %6x%7")
                                    .arg(b->text())
                                    .arg(onde.x())
                                    .arg(onde.y())
                                    .arg(onde.width())
                                    .arg(onde.height())
                                    .arg(area->viewport()->width())
                                    .arg(area->viewport()->height())));
        }
        amb.mensagens();
    }

    // "Cancelar" stops the run before its next file and the run ends as cancelled: the file written stays,
    // no success message, the overall bar short of its end, and no MD5 list (the old one is gone too, so
    // that nothing vouches for a partial folder).
    void cancelarParaAntesDoProximoArquivo()
    {
        auto f = abrirParaGerar();
        const QString pasta = f->EdtLocal->text() + QStringLiteral("PEÇAS DE PLANEJAMENTO/");
        QVERIFY(QDir().mkpath(pasta));
        {
            QFile velha(pasta + QStringLiteral("HASH_ARQUIVOS_XMLS.TXT"));
            QVERIFY(velha.open(QIODevice::WriteOnly) && velha.write("velha\r\n") == 7);
        }
        const auto g = primeiros(3);
        QStringList chamados;
        registro->registrarGerador(g[0]->metodo, gerador(g[0]->arquivo, 1, {}, false, [&] {
                                       chamados << f->BtnFechar->text();
                                       f->BtnFechar->click(); // the user presses "Cancelar"
                                   }));
        registro->registrarGerador(g[1]->metodo,
                                   gerador(g[1]->arquivo, 1, {}, false, [&] { chamados << g[1]->metodo; }));
        registro->registrarGerador(g[2]->metodo,
                                   gerador(g[2]->arquivo, 1, {}, false, [&] { chamados << g[2]->metodo; }));
        amb.mensagens();
        const ResultadoExecucao r = f->BtnConfirmaClick();
        QVERIFY2(r.fim == FimExecucao::Cancelada, qPrintable(r.mensagem));
        QCOMPARE(chamados, QStringList{QStringLiteral("Cancelar")});
        QVERIFY(QFile::exists(pasta + g[0]->arquivo));
        QVERIFY(!QFile::exists(pasta + g[1]->arquivo));
        QVERIFY(!QFile::exists(pasta + QStringLiteral("HASH_ARQUIVOS_XMLS.TXT")));
        QCOMPARE(f->LstArqs->topLevelItemCount(), 1);
        const QStringList m = amb.mensagens();
        QCOMPARE(m.size(), 1);
        QVERIFY2(m.first().startsWith(QStringLiteral("Geração Cancelada!")), qPrintable(m.first()));
        QVERIFY(!m.first().contains(QStringLiteral("Sucesso")));
        QVERIFY2(
            f->ProgTotal->value() < f->ProgTotal->maximum(),
            qPrintable(QStringLiteral("%1 de %2").arg(f->ProgTotal->value()).arg(f->ProgTotal->maximum())));
        // After the run the button reads "Fechar" again and a new run can start, whole this time.
        QCOMPARE(f->BtnFechar->text(), QStringLiteral("Fechar"));
        QVERIFY(f->BtnConfirma->isEnabled());
        registro->registrarGerador(g[0]->metodo, gerador(g[0]->arquivo, 1));
        QVERIFY(f->BtnConfirmaClick().fim == FimExecucao::Sucesso);
        QVERIFY(QFile::exists(pasta + QStringLiteral("HASH_ARQUIVOS_XMLS.TXT")));
        QCOMPARE(f->ProgTotal->value(), f->ProgTotal->maximum());
    }

    // The run's pass of the window's events goes through Aplicacao::processarEventos: while it runs, the main
    // window frees no work area (the form's code is on the stack under it).
    void eventosDaGeracaoContados()
    {
        auto f = abrir();
        int processamentos = -1;
        QTimer::singleShot(0, f.get(), [&] { processamentos = Aplicacao::processamentosEmCurso(); });
        f->processarEventos();
        QCOMPARE(processamentos, 1);
        QCOMPARE(Aplicacao::processamentosEmCurso(), 0);
    }

    // A folder typed without its final separator: the load goes inside it, not into a sibling named after
    // it; the box, the folder setting and the last generated folder all get the separator.
    void pastaDigitadaSemSeparadorFinal()
    {
        auto f = abrirParaGerar();
        const QString saida = amb.pasta() + QStringLiteral("SAIDA2");
        QVERIFY(QDir().mkpath(saida));
        f->EdtLocal->setText(saida);
        const auto g = primeiros(1);
        registro->registrarGerador(g[0]->metodo, gerador(g[0]->arquivo, 1));
        const ResultadoExecucao r = f->BtnConfirmaClick();
        QVERIFY2(r.fim == FimExecucao::Sucesso, qPrintable(r.mensagem));
        QVERIFY(QFile::exists(saida + QStringLiteral("/PEÇAS DE PLANEJAMENTO/") + g[0]->arquivo));
        QVERIFY(!QFileInfo::exists(saida + QStringLiteral("PEÇAS DE PLANEJAMENTO")));
        QCOMPARE(f->EdtLocal->text(), saida + QLatin1Char('/'));
        f->GravaINI();
        const ArquivoIni lido(ini());
        QCOMPARE(lido.lerTexto("TCEMT", "CAMINHO"), saida + QLatin1Char('/'));
        QCOMPARE(lido.lerTexto("TCEMT", "ULTIMOCAMINHOGERADO"),
                 saida + QStringLiteral("/PEÇAS DE PLANEJAMENTO\\"));
    }
};

} // namespace

QTEST_MAIN(TstAplic2017)
#include "tst_aplic2017.moc"
