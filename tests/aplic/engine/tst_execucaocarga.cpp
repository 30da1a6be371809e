// A geração do formulário de ponta a ponta sobre uma cópia do banco modelo: verificações anteriores (cada
// mensagem interrompe a geração sem gravar nada), ajustes do banco e limpeza de documentos duplicados,
// ordem de chamada dos geradores por tipo de carga, exceção dentro de um gerador, lista MD5 e
// LOG_ERROS.XML ao final, opções por instalação e a data dos tempestivos.
#include "ApoioBanco.h"
#include "BaseDados.h"
#include "DadosAplic2017.h"
#include "ErroAplicacao.h"
#include "ExecucaoCarga.h"
#include "LogGeracao.h"
#include "MotorGeracao.h"
#include "Notificador.h"
#include "PacoteDados.h"
#include "RegistroGeradores.h"
#include "SistemaArquivos.h"
#include "TiposCarga.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Gives the digest as upper-case hexadecimal, the form in which the run writes it to
// HASH_ARQUIVOS_XMLS.TXT.
QString md5(const QByteArray &b)
{
    return QString::fromLatin1(QCryptographicHash::hash(b, QCryptographicHash::Md5).toHex().toUpper());
}

// A generator of test: writes its file with one row; may log an error or a warning first.
FuncaoGerador escritor(const QString &arquivo, const QString &problema = QString(), bool aviso = false)
{
    // Everything is captured by value because the registry keeps the function and calls it after
    // escritor has returned.
    return [=](ContextoGeracao &c) {
        MotorGeracao &m = c.motor();
        // CRIAR_ARQ takes no name, so the file must be set in arquivoAtual() beforehand.
        c.motor().arquivoAtual().ArqXML = arquivo;
        // When the engine refuses the file, the generator leaves without logging or closing
        // anything.
        if (!m.CRIAR_ARQ())
            return;
        TabelaMemoria t({DefCampo::texto(QStringLiteral("CAMPO"), 10)});
        t.acrescentar({QStringLiteral("X")});
        if (!problema.isEmpty()) {
            // The flag must be set before Log: it decides whether the entry is recorded as
            // ADVERTENCIA or ERRO.
            c.motor().arquivoAtual().Advertencia = aviso;
            m.Log(problema, QStringLiteral("Corrija no cadastro"), 1);
        }
        // The file is closed even after an error was logged. Whether it stays in the folder is the
        // engine's decision, which depends on CheckFazComErros.
        m.Fecha_arq(t.quantidade(), t);
    };
}

// The run of the form on a copy of the template database, with the program, output and reference folders
// in a temporary folder.
class Ambiente
{
  public:
    // Builds the scenario that the tests start from: a monthly January load whose choices and data
    // pass the checks. A test then spoils one thing. False means that the temporary folder or the
    // copy of the database could not be made, and the test must stop there.
    bool preparar()
    {
        prepararTravasFirebird();
        m_pasta = std::make_unique<QTemporaryDir>();
        if (!m_pasta->isValid())
            return false;
        QDir().mkpath(pastaPrograma());
        QDir().mkpath(saida());
        QDir().mkpath(referencia());
        // This is a static setting, shared by the whole process. LOG_ERROS.XML is later read from
        // this folder, and the destructor clears the setting so that it does not reach the next
        // test.
        SistemaArquivos::definirPastaPrograma(pastaPrograma());
        const QString banco = copiarBancoModelo(m_pasta->path() + QStringLiteral("/ARQ2017"));
        if (banco.isEmpty())
            return false;
        // From here until the destructor, the program's notifier is the recorder in programa
        // instead of one that would show something.
        m_escopo = std::make_unique<NotificadorNoEscopo>(&programa);
        dm = std::make_unique<TDM>();
        // The connection needs the path of the copied database, so the configuration comes before
        // conectar.
        dm->definirConfiguracao(configuracaoPara(banco));
        dm->conectar();
        // The demo's deductions still lack the court's code; the screen of revenue configuration fills it.
        executar(
            QStringLiteral("UPDATE RECORC_DEDUCOES SET COD_TCE = '9721.01.02.00' WHERE COD_TCE IS NULL"));
        // The carried-over commitments of the demo keep only the economic category of their year; the
        // rest of the earlier classification is filled here so that the checks of the run pass.
        executar(QStringLiteral("UPDATE DESPES SET CODLO_ANT = '0201001', CFPRO_ANT = '04122', CATEC_ANT = "
                                "COALESCE(CATEC_ANT, '3.3.90.30.99')"));
        // The run works on the members of this object, not on copies: tests change ctx, registro
        // and notificador after this line and the run sees it. They must therefore outlive
        // execucao.
        execucao = std::make_unique<ExecucaoCarga>(ctx, *dm, dados, registro, notificador);
        // The lambda reads the member when the run asks for the folder, so a test can still change
        // the answer after preparar, as semPastaDeReferenciaInterrompeCalada does.
        execucao->definirPastaReferencia([this] { return pastaReferenciaResposta; });
        // With no installation listed, the options that depend on the installation come out as
        // "N", which cargaMensalDaDemonstracaoPassa checks.
        execucao->definirInstalacoes({});
        pastaReferenciaResposta = referencia();
        escolhas.tipoCarga = CargaMensal;
        escolhas.entidade = QStringLiteral("0001 - PREFEITURA MUNICIPAL DE VILA DEMONSTRAÇÃO");
        escolhas.textoMes = QStringLiteral("01 - JANEIRO");
        escolhas.local = saida();
        marcarTudo(CargaMensal);
        return true;
    }

    // Takes things down in the reverse order of their use: the run first, since it works on the
    // connection, then the connection, then the notifier. The temporary folder goes after this
    // body, when the members are destroyed, so the database is no longer in use by then. It also
    // works after a failed preparar, because resetting an empty pointer does nothing.
    ~Ambiente()
    {
        execucao.reset();
        dm.reset();
        m_escopo.reset();
        SistemaArquivos::definirPastaPrograma(QString());
    }

    // Rebuilds the check list from the registry, keeping the marked and enabled state that the
    // registry gives each item. The list depends on the kind of load, so it must be rebuilt
    // whenever a test changes tipoCarga.
    void marcarTudo(int tipo)
    {
        ctx.CheckXML.clear();
        for (const ItemListaArquivos &i : registro.listaArquivos(tipo))
            ctx.CheckXML.append({i.texto, i.marcado, i.habilitado});
    }

    // Runs one statement on the connection of the run. Values are bound by position, in the order
    // of the question marks, so quotes in them need no escaping. A failure is printed with the
    // server's text and returned as false.
    bool executar(const QString &sql, const QVariantList &valores = {})
    {
        QSqlQuery q(dm->Conexao());
        q.prepare(sql);
        for (const QVariant &v : valores)
            q.addBindValue(v);
        if (!q.exec()) {
            qWarning() << sql << q.lastError().text();
            return false;
        }
        return true;
    }

    // Reads the first column of the result. A null appears as "<null>" so that it differs from
    // empty text, and trailing blanks are cut. A query that fails gives a warning and an empty
    // list.
    QStringList coluna(const QString &sql)
    {
        QStringList r;
        QSqlQuery q(dm->Conexao());
        if (!q.exec(sql))
            qWarning() << sql << q.lastError().text();
        while (q.next())
            r.append(q.value(0).isNull() ? QStringLiteral("<null>") : q.value(0).toString().trimmed());
        return r;
    }

    // Every generator of the kind records its call.
    void gravarChamadas()
    {
        for (const GeradorRegistrado &g : registro.geradores()) {
            // Copied because the lambda is called long after this loop has ended. Registering
            // under a name already in use replaces the generator, so none of the real ones runs
            // afterwards.
            const QString metodo = g.metodo;
            registro.registrarGerador(metodo, [this, metodo](ContextoGeracao &) { chamadas.append(metodo); });
        }
    }

    // Lists files and folders together, sorted by name, so an empty result means that not even the
    // folder of the load was created.
    QStringList arquivosSaida() const
    {
        QStringList r;
        QDir d(saida());
        for (const QFileInfo &i : d.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name))
            r.append(i.fileName());
        return r;
    }

    // The three folder paths end in a slash because file names are appended to them directly.
    QString pastaPrograma() const { return m_pasta->path() + QStringLiteral("/programa/"); }
    QString saida() const { return m_pasta->path() + QStringLiteral("/saida/"); }
    QString referencia() const { return m_pasta->path() + QStringLiteral("/ref/"); }

    // The order of declaration matters: members are destroyed from last to first, so the objects
    // lent to dm and execucao must stay above them.
    NotificadorGravador programa;
    ContextoGeracao ctx;
    TDMAplic2017 dados;
    RegistroGeradores registro;
    NotificadorGeracaoGravador notificador;
    std::unique_ptr<TDM> dm;
    std::unique_ptr<ExecucaoCarga> execucao;
    EscolhasCarga escolhas;
    // What the run receives when it asks for the reference folder; an empty text makes it stop
    // without a message.
    QString pastaReferenciaResposta;
    // Names of the generators in the order they were called, filled by the recorders of
    // gravarChamadas.
    QStringList chamadas;

  private:
    // Holds the copied database and the program, output and reference folders; all are deleted
    // with it.
    std::unique_ptr<QTemporaryDir> m_pasta;
    std::unique_ptr<NotificadorNoEscopo> m_escopo;
};

// Each test that runs a load prepares its own Ambiente, changes the database, the choices or the
// generators, and calls BtnConfirmaClick. It then compares the result with the messages recorded
// and the files left on disk. Nothing is shared between tests, so they can run alone or in another
// order.
class TstExecucaoCarga : public QObject
{
    Q_OBJECT

  private slots:
    // Each row makes one check fail and leaves the others satisfied, so the message expected can
    // come from that check alone. The preparation is SQL for the database; the adjustment is a
    // keyword that verificacaoInterrompe turns into a change of the choices.
    void verificacaoInterrompe_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QStringList>("preparo");
        QTest::addColumn<QString>("ajuste"); // what of the choices changes
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("titulo");

        // The load is for January, yet a single entry of this event dated 5 July is enough to stop
        // it.
        QTest::newRow("evento de julho")
            << int(CargaMensal)
            << QStringList{"INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, EVENTO, "
                           "DEBIT, CREDI) VALUES (90, 1, '2017-07-05', '02.R.99.03', "
                           "0, 0)"}
            << QString()
            << "Atualize os eventos contabeis para a vrs. 8.21.0.572 e efetue "
               "novamente o lançamento de rotina para o mês de referencia!!!"
            << QString();
        // preparar fills the missing codes first and this statement runs after it, so ficha 4 is
        // the one left without a code.
        QTest::newRow("deduções sem código do TCE")
            << int(CargaMensal) << QStringList{"UPDATE RECORC_DEDUCOES SET COD_TCE = '' WHERE FICHA = 4"}
            << QString()
            << "Receitas de Dedução não relacionadas com o Código do TCE.\rConfigurar em: T.Contas > "
               "Configurações "
               "> Receita,\rCompletar informações na Aba Deduções."
            << QString();
        // The code of the court stays filled here; what is missing is the link to the revenue,
        // which has its own message.
        QTest::newRow("deduções não configuradas")
            << int(CargaMensal) << QStringList{"UPDATE RECORC_DEDUCOES SET CODRE_REF = NULL"} << QString()
            << "Receitas de Dedução não configurados no Orçamento.\rConfigurar em: Módulo Orçamento > "
               "Receita > "
               "Orçamento,\rLocalizar códigos de receita iniciados com 95 e alterar Receitas Deduzidas."
            << QString();
        QTest::newRow("sem entidade") << int(CargaMensal) << QStringList{} << "entidade"
                                      << "Selecione a Entidade!" << QString();
        QTest::newRow("pasta inexistente") << int(CargaMensal) << QStringList{} << "local"
                                           << "Local onde o Arquivo será gerado Inexistente!" << QString();
        // No kind has the number -1; it stands for a form on which nothing was chosen.
        QTest::newRow("sem tipo") << -1 << QStringList{} << QString()
                                  << "Selecione pelo menos 1(um) tipo de arquivo a ser gerado!" << QString();
        QTest::newRow("nível de detalhamento")
            << int(CargaMensal) << QStringList{"UPDATE CADCLI SET TCEMT_NIVELDETALHA = NULL"} << QString()
            << "Nivel de Detalhamento não informado!\rEntre no menu "
               "\"Configurações > Gerais\" e informe!!!"
            << QString();
        // The receipt exists in RECEIT but not in the ledger, so the two totals differ. The
        // message shows them in Brazilian format: 1234567.8 becomes "1.234.567,80" against "0,00".
        // The comparison is made only with CheckIgnoraRecDes off, which is what "confronto" does.
        QTest::newRow("confronto da receita")
            << int(PecasPlanejamento)
            << QStringList{"INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (900, 1, '2017-01-01', "
                           "1234567.8)"}
            << "confronto"
            << "Receitas orçamentárias lançadas no periodo não estão atualizadas no diário Razão.\rEfetue "
               "novamente no diário razão os lançamentos de rotina do periodo!\r\r-----------TOTAL "
               "ORÇAMENTÁRIO "
               "DE RECEITAS------------------\rMÓDULO CONTAS           = 1.234.567,80\rMÓDULO DIÁRIO-APLIC = "
               "0,00\r" +
                   QString(75, QLatin1Char('-'))
            << QString();
        // Both commitments have the earlier unit and programme filled, so only the category is
        // missing. They are listed by NEMPG (77 and 78), not by the key PKEMP (950 and 951).
        QTest::newRow("restos sem categoria")
            << int(CargaMensal)
            << QStringList{"INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, EXTRA) VALUES (950, 2, '3211000', "
                           "'S')",
                           "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, EMPRESA, VADEM, CODLO_ANT, CFPRO_ANT) "
                           "VALUES (950, 77, 950, 2, 10, '0201001', '04122')",
                           "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, EMPRESA, VADEM, CODLO_ANT, CFPRO_ANT) "
                           "VALUES (951, 78, 950, 2, 10, '0201001', '04122')"}
            << QString()
            << "Existem Empenhos de Restos à Pagar sem a Categoria Econômica do Exercício Anterior!!!\r\n\r\n"
               "Empenhos => 77, 78\r\n\r\nVerifique os Empenhos listados e verifique tambem em Configurações "
               "> "
               "Restos à Pagar, se esta parametrizado!!!"
            << QString();
        // A payment order with no apportionment to commitments. This is the one row whose message
        // carries a title.
        QTest::newRow("pagamento sem rateio") << int(CargaMensal)
                                              << QStringList{"INSERT INTO ORDPAG (ORDPG, EMPRESA, DTPAG, "
                                                             "COMP) VALUES (90, 2, '2017-01-25', 'S')"}
                                              << QString()
                                              << "Foram encontrados alguns pagamentos sem especificação do "
                                                 "empenho!\rEntre no módulo contas, no "
                                                 "menu \"Conta Corrente\" - \"6-Ordem de pagamento\" - "
                                                 "\"6-Efetuar Rateio dos cheques p/ empenhos\""
                                              << "Geração Interrompida!!!";
        // A debit of 100 with no credit on 1 January leaves the opening out of balance.
        QTest::newRow("abertura desequilibrada")
            << int(CargaInicial)
            << QStringList{"INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, IE, DEBIT, CREDI) VALUES (91, 1, "
                           "'2017-01-01', '1', 100, 0)"}
            << QString()
            << "Totais de Débito e Crédito da Abertura do Diário Aplic não confere!!!\rEntre no Diário Aplic "
               "> "
               "Lançamento Inicial > Manutenção e verfifique!!!"
            << QString();
        // The date must be a real day written as dd/MM/yyyy. The four values are a date followed
        // by other text, no date, a day that February does not have, and the year-first order. All
        // end in the same message, before the text can reach a query.
        for (const char *data : {"01/02/2017' or '1'='1", "", "31/02/2017", "2017-02-01"})
            QTest::newRow(qPrintable(QStringLiteral("data dos tempestivos ") + QString::fromUtf8(data)))
                << int(CargaEnvioImediato) << QStringList{}
                << QStringLiteral("data:") + QString::fromUtf8(data)
                << "Informe a Data de Referência dos Tempestivos!!!" << QString();
    }

    void verificacaoInterrompe()
    {
        QFETCH(int, tipo);
        QFETCH(QStringList, preparo);
        QFETCH(QString, ajuste);
        QFETCH(QString, mensagem);
        QFETCH(QString, titulo);

        Ambiente a;
        QVERIFY(a.preparar());
        for (const QString &sql : preparo)
            QVERIFY(a.executar(sql));
        a.escolhas.tipoCarga = tipo;
        // The kind -1 has no list in the registry, so the monthly list made by preparar stays.
        if (tipo >= 0)
            a.marcarTudo(tipo);
        // Rows without a keyword change nothing here. For the dates, mid(5) drops the five
        // characters of "data:", so "data:" alone gives an empty date.
        if (ajuste == QLatin1String("entidade"))
            a.escolhas.entidade.clear();
        else if (ajuste == QLatin1String("local"))
            a.escolhas.local = a.saida() + QStringLiteral("nao_existe/");
        else if (ajuste == QLatin1String("confronto"))
            alterarOpcoes(a.ctx, [&](OpcoesCarga &o) { o.CheckIgnoraRecDes = false; });
        else if (ajuste.startsWith(QLatin1String("data:")))
            a.escolhas.dataTempestivo = ajuste.mid(5);
        // With recorders in place of the generators, an empty list of calls shows that the run
        // stopped before the first one.
        a.gravarChamadas();

        const ResultadoExecucao r = a.execucao->BtnConfirmaClick(a.escolhas);

        QCOMPARE(r.fim, FimExecucao::Interrompida);
        // One message exactly: the first check that fails ends the run, and later checks do not
        // add theirs.
        QCOMPARE(a.notificador.mensagens.size(), 1);
        // The payables query has no ORDER BY: the server lists the commitments in the order it finds
        // them, so the two numbers of the fixture may come either way.
        const auto semOrdem = [](QString texto) {
            return texto.replace(QStringLiteral("78, 77"), QStringLiteral("77, 78"));
        };
        QCOMPARE(semOrdem(a.notificador.mensagens.first().texto), mensagem);
        QCOMPARE(a.notificador.mensagens.first().titulo, titulo);
        // The caller gets the same text that was shown, so it can report the reason without the
        // notifier.
        QCOMPARE(semOrdem(r.mensagem), mensagem);
        QVERIFY(a.chamadas.isEmpty());
        // The folder of the load must not exist either, so it may be created only after the checks
        // have passed.
        QVERIFY2(a.arquivosSaida().isEmpty(), qPrintable(a.arquivosSaida().join(',')));
        // Stopping must also end the transaction, or the copied database would keep locks and
        // uncommitted changes.
        QVERIFY(!a.dm->emTransacao());
    }

    // An empty answer to the request for the reference folder ends the run as interrupted, but
    // without a message, unlike the failed checks.
    void semPastaDeReferenciaInterrompeCalada()
    {
        Ambiente a;
        QVERIFY(a.preparar());
        a.pastaReferenciaResposta.clear();
        a.gravarChamadas();
        const ResultadoExecucao r = a.execucao->BtnConfirmaClick(a.escolhas);
        QCOMPARE(r.fim, FimExecucao::Interrompida);
        QVERIFY(a.notificador.mensagens.isEmpty());
        QVERIFY(a.chamadas.isEmpty());
    }

    // The registry is used as it comes, without recorders, to show that the prepared demo data
    // passes the checks and reaches the end. The remaining tests rely on this starting point.
    void cargaMensalDaDemonstracaoPassa()
    {
        Ambiente a;
        QVERIFY(a.preparar());
        const ResultadoExecucao r = a.execucao->BtnConfirmaClick(a.escolhas);
        QCOMPARE(r.fim, FimExecucao::Sucesso);
        QCOMPARE(a.notificador.mensagens.size(), 1);
        QCOMPARE(a.notificador.mensagens.first().texto, QStringLiteral("Arquivos Gerados com Sucesso!"));
        QCOMPARE(a.notificador.mensagens.first().titulo, QStringLiteral("OK"));
        QCOMPARE(a.arquivosSaida(), QStringList{QStringLiteral("CARGA MENSAL (01 - JANEIRO)")});
        QVERIFY(
            QFile::exists(a.saida() + QStringLiteral("CARGA MENSAL (01 - JANEIRO)/HASH_ARQUIVOS_XMLS.TXT")));
        QVERIFY(QFile::exists(a.pastaPrograma() + QStringLiteral("LOG_ERROS.XML")));
        // The entity number comes from the start of the chosen text: "0001 - PREFEITURA..." gives
        // 1.
        QCOMPARE(a.ctx.parametros().entidade(), 1);
        QCOMPARE(a.ctx.parametros().ano(), QStringLiteral("2017"));
        QCOMPARE(a.ctx.parametros().mes(), QStringLiteral("01"));
        // The day is the last one of the month chosen, 31 for January.
        QCOMPARE(a.ctx.parametros().dia(), QStringLiteral("31"));
        QCOMPARE(a.ctx.parametros().bimestre(), QStringLiteral("01"));
        QCOMPARE(a.ctx.Codtce, QStringLiteral("1111111"));
        QCOMPARE(a.ctx.TIpoENT, QStringLiteral("1"));
        QCOMPARE(a.ctx.opcoes().CkTratarEmpenhoGlobal, QStringLiteral("N"));
        // Every call of the kind advanced the run's bar, plus one at the end.
        QVERIFY(a.execucao->motor());
        // The bar moves one step for each generator in the call order and one more at the end, so
        // its position is the size of that order plus 1.
        QCOMPARE(a.execucao->motor()->ProgTotal().posicao,
                 int(a.registro.ordemChamada(CargaMensal).size()) + 1);
    }

    void ordemDeChamada_data()
    {
        QTest::addColumn<int>("tipo");
        // One row for each kind, from 0 to QTD_TIPOS_CARGA - 1, so a kind added to the enumeration
        // is tested without a change here.
        for (int t = 0; t < QTD_TIPOS_CARGA; ++t)
            QTest::newRow(qPrintable(textoTipoCarga(t))) << t;
    }

    // Compares the calls recorded with the order that the registry gives for the kind. A change of
    // that order in the registry therefore passes; what fails is a run that skips, repeats or
    // swaps a generator.
    void ordemDeChamada()
    {
        QFETCH(int, tipo);
        Ambiente a;
        QVERIFY(a.preparar());
        a.escolhas.tipoCarga = tipo;
        // The date is filled for every kind, although the immediate load is the one checked
        // against it below.
        a.escolhas.dataTempestivo = QStringLiteral("15/03/2017");
        a.marcarTudo(tipo);
        a.gravarChamadas();
        // The checks of the whole load come first, in every kind.
        a.registro.registrarAviso(QStringLiteral("AVISO"), [&a](ContextoGeracao &c) {
            a.chamadas.append(QStringLiteral("aviso da ") + c.parametros().textoTipo());
        });
        const ResultadoExecucao r = a.execucao->BtnConfirmaClick(a.escolhas);
        QCOMPARE(r.fim, FimExecucao::Sucesso);
        QStringList esperado{QStringLiteral("aviso da ") + textoTipoCarga(tipo)};
        // The warning check is expected first, followed by the generators in registry order.
        for (const GeradorRegistrado *g : a.registro.ordemChamada(tipo))
            esperado.append(g->metodo);
        QCOMPARE(a.chamadas, esperado);
        QCOMPARE(a.ctx.parametros().textoTipo(), textoTipoCarga(tipo));
        if (tipo == CargaEnvioImediato) {
            // The date is kept with dots, "15/03/2017" becoming "15.03.2017", and the period
            // follows from it instead of from the month chosen: March is month "03" and falls in
            // the second two-month period, "02".
            QCOMPARE(a.ctx.parametros().dataTempestivo(), QStringLiteral("15.03.2017"));
            QCOMPARE(a.ctx.parametros().mes(), QStringLiteral("03"));
            QCOMPARE(a.ctx.parametros().bimestre(), QStringLiteral("02"));
        } else if (tipo != CargaMensal) {
            // The other kinds have a fixed month, so the "01 - JANEIRO" left in the choices must
            // not be used.
            QCOMPARE(a.ctx.parametros().mes(), dadosTipoCarga(tipo).mes);
        }
    }

    // Makes the first generator fail halfway through its file. The run must end with the error
    // shown once, call no other generator and write neither the log nor the MD5 list.
    void excecaoNoGeradorEncerra()
    {
        Ambiente a;
        QVERIFY(a.preparar());
        a.gravarChamadas();
        // The list holds pointers into the registry, so the name and file are copied before the
        // entry is registered again below.
        const QList<const GeradorRegistrado *> ordem = a.registro.ordemChamada(CargaMensal);
        const QString primeiro = ordem.at(0)->metodo;
        const QString arquivo = ordem.at(0)->arquivo;
        // This replaces the recorder of the first generator. Capturing by reference is enough
        // because the run takes place inside this test.
        a.registro.registrarGerador(primeiro, [&](ContextoGeracao &c) {
            a.chamadas.append(primeiro);
            c.motor().arquivoAtual().ArqXML = arquivo;
            // The file has to be open when the exception comes, since the test expects its entry
            // in LstArqs to be marked CriadoComErros.
            QVERIFY(c.motor().CRIAR_ARQ());
            c.motor().Log(QStringLiteral("antes da falha"), QString(), 1);
            throw ErroAplicacao(QStringLiteral("falha simulada"));
        });
        const ResultadoExecucao r = a.execucao->BtnConfirmaClick(a.escolhas);
        QCOMPARE(r.fim, FimExecucao::ErroGeracao);
        QCOMPARE(a.chamadas, QStringList{primeiro}); // nothing after it
        QCOMPARE(a.notificador.mensagens.size(), 1);
        QCOMPARE(a.notificador.mensagens.first().texto,
                 QStringLiteral("Erro na Geração dos Arquivos!\r\rDescrição do Erro: falha simulada"));
        QCOMPARE(a.notificador.mensagens.first().titulo, QStringLiteral("Erro"));
        QCOMPARE(a.notificador.mensagens.first().tipo, TipoMensagem::Erro);
        // One entry: the file that failed is kept in the list, and nothing was added after it.
        QCOMPARE(a.execucao->motor()->LstArqs().size(), 1);
        QCOMPARE(a.execucao->motor()->LstArqs().first().imagem, ImagemEstado::CriadoComErros);
        // The log file stays as saved at the start (empty); no MD5 list.
        const TabelaMemoria log = lerPacote(a.pastaPrograma() + QStringLiteral("LOG_ERROS.XML"));
        QCOMPARE(log.quantidade(), 0);
        QVERIFY(
            !QFile::exists(a.saida() + QStringLiteral("CARGA MENSAL (01 - JANEIRO)/HASH_ARQUIVOS_XMLS.TXT")));
    }

    // The four rows cover the ways a completed run can end. Only AGENCIA.XML has the problem;
    // ADIANTAMENTO.XML is written in every row and shows that a problem in one file does not hold
    // back the other.
    void fimComListaMd5ELog_data()
    {
        QTest::addColumn<QString>("problema");
        QTest::addColumn<bool>("aviso");
        QTest::addColumn<bool>("fazComErros");
        QTest::addColumn<int>("fim");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QStringList>("gravados");

        const QStringList dois{"AGENCIA.XML", "ADIANTAMENTO.XML"};
        QTest::newRow("sem ocorrências") << QString() << false << false << int(FimExecucao::Sucesso)
                                         << "Arquivos Gerados com Sucesso!" << dois;
        // A warning changes the message and the result, but both files are still written.
        QTest::newRow("advertência")
            << "conta sem agência" << true << false << int(FimExecucao::ComAdvertencias)
            << "Concluido com Sucesso, porem, existem Arquivos Gerados com Advertências!" << dois;
        // With an error the file that has it is left out of the folder, and so out of the MD5
        // list.
        QTest::newRow("erro")
            << "agência inválida" << false << false << int(FimExecucao::ComErros)
            << "Existem Arquivos Gerados com Erro!\r\rObs.: Os Arquivos com erros NÃO foram "
               "Gerados. \rFaça a correção e volte a executar esta rotina."
            << QStringList{"ADIANTAMENTO.XML"};
        // With CheckFazComErros on, the file is written in spite of the error. The run still ends
        // as ComErros, with a shorter message that no longer says the files were left out.
        QTest::newRow("erro com XMLs mesmo com erros")
            << "agência inválida" << false << true << int(FimExecucao::ComErros)
            << "Existem Arquivos Gerados com Erro!" << dois;
    }

    void fimComListaMd5ELog()
    {
        QFETCH(QString, problema);
        QFETCH(bool, aviso);
        QFETCH(bool, fazComErros);
        QFETCH(int, fim);
        QFETCH(QString, mensagem);
        QFETCH(QStringList, gravados);

        Ambiente a;
        QVERIFY(a.preparar());
        alterarOpcoes(a.ctx, [&](OpcoesCarga &o) { o.CheckFazComErros = fazComErros; });
        // Only these two generators are replaced; the others stay as registered.
        a.registro.registrarGerador(QStringLiteral("ADIANTAMENTO"),
                                    escritor(QStringLiteral("ADIANTAMENTO.XML")));
        a.registro.registrarGerador(QStringLiteral("AGENCIA"),
                                    escritor(QStringLiteral("AGENCIA.XML"), problema, aviso));
        const ResultadoExecucao r = a.execucao->BtnConfirmaClick(a.escolhas);
        QCOMPARE(int(r.fim), fim);
        // The final message is taken from the end of the list, so messages shown earlier in the
        // run do not matter here.
        QCOMPARE(a.notificador.mensagens.last().texto, mensagem);

        const QString pasta = a.saida() + QStringLiteral("CARGA MENSAL (01 - JANEIRO)/");
        QFile hash(pasta + QStringLiteral("HASH_ARQUIVOS_XMLS.TXT"));
        QVERIFY(hash.open(QIODevice::ReadOnly));
        QStringList esperado;
        // The MD5 list is in name order, not in the order of the test data: ADIANTAMENTO.XML comes
        // before AGENCIA.XML.
        QStringList nomes = gravados;
        nomes.sort();
        for (const QString &n : nomes) {
            QFile f(pasta + n);
            QVERIFY(f.open(QIODevice::ReadOnly));
            // A line is the file name, a semicolon and the MD5 of the bytes on disk, so the digest
            // must be taken after the file is complete.
            esperado.append(n + QLatin1Char(';') + md5(f.readAll()));
        }
        const QString conteudo = QString::fromLatin1(hash.readAll());
        QStringList linhas = conteudo.split(QStringLiteral("\r\n"));
        // Each line ends in CR LF, the last one too, so the split leaves an empty piece at the
        // end. It is checked and removed before the comparison.
        QCOMPARE(linhas.takeLast(), QString());
        // The blanks around a line are not part of what is compared.
        for (QString &l : linhas)
            l = l.trimmed();
        QCOMPARE(linhas, esperado);

        const TabelaMemoria log = lerPacote(a.pastaPrograma() + QStringLiteral("LOG_ERROS.XML"));
        // One problem gives one row in the log, whether it is a warning or an error; a run without
        // problems leaves the log empty.
        QCOMPARE(log.quantidade(), problema.isEmpty() ? 0 : 1);
        if (!problema.isEmpty()) {
            QCOMPARE(log.texto(0, QStringLiteral("DESCRICAO")).trimmed(), problema);
            QCOMPARE(log.texto(0, QStringLiteral("STATUS")).trimmed(),
                     aviso ? QStringLiteral("ADVERTENCIA") : QStringLiteral("ERRO"));
            QCOMPARE(log.texto(0, QStringLiteral("ARQUIVO")).trimmed(), QStringLiteral("AGENCIA.XML"));
        }
    }

    // Covers a check that does not show its own message and stop as Interrompida: it writes to the
    // log and lets the run end as ComErros. The generators are still not called.
    void orgaosRepetidosMarcamFalha()
    {
        Ambiente a;
        QVERIFY(a.preparar());
        // Organ "02" of the town hall also under the council: repeated over the whole municipality.
        QVERIFY(
            a.executar("INSERT INTO TABORGAO (EMPRESA, PODER, ORGAO, NOME) VALUES (2, '01', '02', 'OUTRO')"));
        a.gravarChamadas();
        const ResultadoExecucao r = a.execucao->BtnConfirmaClick(a.escolhas);
        QCOMPARE(r.fim, FimExecucao::ComErros);
        QVERIFY(r.falhou);
        QVERIFY(a.chamadas.isEmpty());
        const TabelaMemoria log = lerPacote(a.pastaPrograma() + QStringLiteral("LOG_ERROS.XML"));
        QCOMPARE(log.quantidade(), 1);
        QCOMPARE(log.texto(0, QStringLiteral("DESCRICAO")).trimmed(),
                 QStringLiteral("Existem códigos de orgãos repetidos ou inválidos. Orgão: 02 REPETIDO."));
        QCOMPARE(log.texto(0, QStringLiteral("ARQUIVO")).trimmed(), QStringLiteral("TODOS"));
        // No MD5 list is written, since no file was generated.
        QVERIFY(
            !QFile::exists(a.saida() + QStringLiteral("CARGA MENSAL (01 - JANEIRO)/HASH_ARQUIVOS_XMLS.TXT")));
    }

    // Changes the source of ficha 1 in the budget only, so budget and execution disagree. As with
    // repeated organs, the finding goes to the log and the generators are not called.
    void fonteDeRecursoDoOrcamentoDiferente()
    {
        Ambiente a;
        QVERIFY(a.preparar());
        QVERIFY(a.executar("UPDATE DESORC SET FONRO = '101' WHERE FICHA = 1"));
        a.gravarChamadas();
        const ResultadoExecucao r = a.execucao->BtnConfirmaClick(a.escolhas);
        QCOMPARE(r.fim, FimExecucao::ComErros);
        QVERIFY(a.chamadas.isEmpty());
        const TabelaMemoria log = lerPacote(a.pastaPrograma() + QStringLiteral("LOG_ERROS.XML"));
        QCOMPARE(log.quantidade(), 1);
        // The source is printed as one text with dots between its parts. The '101' stored in FONRO
        // appears as "000101", filled with zeros to six digits.
        QCOMPARE(
            log.texto(0, QStringLiteral("DESCRICAO")).trimmed(),
            QStringLiteral("A Fonte de Recurso \"(0.1.001.000101)\" da Ficha de DESPESA no Orçamento está "
                           "diferente da execução (Contas). Ficha: \"1\""));
        QCOMPARE(log.texto(0, QStringLiteral("ARQUIVO")).trimmed(), QStringLiteral("FONTE DE RECURSO"));
    }

    // Puts the court's tables in the reference folder and checks the parts of each source against
    // them. The tables hold one code each, chosen so that ficha 2 matches and ficha 1 fails on its
    // group alone.
    void fonteDeRecursoContraTabelasDoTribunal()
    {
        Ambiente a;
        QVERIFY(a.preparar());
        // Builds a table of codes for 2017. The name of the code column differs from table to
        // table, which is why it is a parameter.
        auto tabela = [](const char *campo, const QStringList &codigos) {
            TabelaMemoria t({DefCampo::texto(QStringLiteral("EXERCICIO"), 4),
                             DefCampo::texto(QString::fromLatin1(campo), 6)});
            for (const QString &c : codigos)
                t.acrescentar({QStringLiteral("2017"), c});
            // Merges the pending inserts, so the file is saved with plain rows and not as a set of
            // changes.
            t.mesclarAlteracoes();
            return t;
        };
        salvarPacote(tabela("DRIDS_CODIGO", {"0"}), a.referencia() + "DESTINACAO_RECURSO_IDUSO.xml",
                     FormaPacote::XmlUtf8);
        // The group table has only "2", so the "1" of ficha 1 cannot be found, while its other
        // parts raise no message.
        salvarPacote(tabela("DRGRP_CODIGO", {"2"}), a.referencia() + "DESTINACAO_RECURSO_GRUPO.xml",
                     FormaPacote::XmlUtf8);
        salvarPacote(tabela("DRESP_CODIGO", {"001"}), a.referencia() + "DESTINACAO_RECURSO_ESPECIFIC.xml",
                     FormaPacote::XmlUtf8);
        salvarPacote(tabela("DESTREC_CODIGO", {"000100"}), a.referencia() + "DESTINACAO_RECURSO.xml",
                     FormaPacote::XmlUtf8);
        // Only the expenditure budget records keep a source: the revenue fichas and the revenue budget are
        // left out.
        QVERIFY(a.executar("UPDATE RECDIS SET FICHA_EXTRA = FICHA"));
        QVERIFY(a.executar("DELETE FROM RECORC"));
        // Ficha 1 is spared so that the execution side still has one source to check.
        QVERIFY(a.executar("UPDATE DESDIS SET FICHA_EXTRA = FICHA WHERE FICHA <> 1"));
        // Ficha 2 uses "0", "2" and "001", the codes saved above, so it adds nothing to the log.
        QVERIFY(a.executar(
            "INSERT INTO DESORC (FICHA, EMPRESA, FONINDUSO, FONGRUPO, FONCODIGO, FONRO) VALUES (2, 1, "
            "'0', '2', '001', '999999')"));
        a.gravarChamadas();
        const ResultadoExecucao r = a.execucao->BtnConfirmaClick(a.escolhas);
        QCOMPARE(r.fim, FimExecucao::ComErros);
        const TabelaMemoria log = lerPacote(a.pastaPrograma() + QStringLiteral("LOG_ERROS.XML"));
        // All descriptions are gathered in log order because the order is checked too: the
        // execution (Contas) comes before the budget (Orçamento).
        QStringList descricoes;
        for (int i = 0; i < log.quantidade(); ++i)
            descricoes.append(log.texto(i, QStringLiteral("DESCRICAO")).trimmed());
        // Group "1" of ficha 1 (execution and budget) is missing; ficha 2 passes (destination 999999 is never
        // looked up).
        QCOMPARE(descricoes,
                 QStringList(
                     {"O GRUPO (1) da Fonte de Recurso não foi encontrado nas Tabela de Bancos do Aplic: "
                      "DESTINACAO_RECURSO_GRUPO.xmlFicha de DESPESA no Contas: Empenho: 0 - Ficha: 1",
                      "O GRUPO (1) da Fonte de Recurso não foi encontrado nas Tabela de Bancos do Aplic: "
                      "DESTINACAO_RECURSO_GRUPO.xmlFicha de DESPESA no Orçamento: Empenho: 0 - Ficha: 1"}));
        QCOMPARE(log.texto(0, QStringLiteral("ARQUIVO")).trimmed(), QStringLiteral("TODOS"));
    }

    // Calls FazAjustes directly, without a load, and reads the result back from the database.
    // Organ codes are cut to two characters, "074" becoming "07", and TCEMT_CONTA goes from 'M' to
    // 'C'.
    void ajustesDoBanco()
    {
        Ambiente a;
        QVERIFY(a.preparar());
        QVERIFY(a.executar("UPDATE CADCLI SET TCEMT_CONTA = 'M'"));
        QVERIFY(a.executar(
            "INSERT INTO TABORGAO (EMPRESA, PODER, ORGAO, NOME) VALUES (1, '02', '074', 'SAÚDE')"));
        // The unit points to the organ by its code, so both tables must be cut alike or the unit
        // would lose its organ.
        QVERIFY(
            a.executar("INSERT INTO TABUNIDADE (CODLO, EMPRESA, ORGAO, UNIDADE, NOME) VALUES ('07401', 1, "
                       "'074', '001', 'FUNDO')"));
        a.execucao->FazAjustes();
        QVERIFY(!a.dm->emTransacao());
        QVERIFY(a.notificador.mensagens.isEmpty());
        QCOMPARE(a.coluna("SELECT TCEMT_CONTA FROM CADCLI"), QStringList{"C"});
        QCOMPARE(a.coluna("SELECT ORGAO FROM TABORGAO WHERE NOME = 'SAÚDE'"), QStringList{"07"});
        QCOMPARE(a.coluna("SELECT ORGAO FROM TABUNIDADE WHERE CODLO = '07401'"), QStringList{"07"});
        QCOMPARE(a.coluna("SELECT COUNT(*) FROM TABORGAO WHERE CHAR_LENGTH(ORGAO) > 2"), QStringList{"0"});
    }

    // Shows that the adjustments do not depend on one another: one that would break a key is left
    // undone without a message, and the change of TCEMT_CONTA is still committed.
    void ajusteQueColideNaoInterrompe()
    {
        Ambiente a;
        QVERIFY(a.preparar());
        // Cut to two characters this organ would take the key of organ "02": it keeps its code, and the other
        // adjustments still go through.
        QVERIFY(a.executar("UPDATE CADCLI SET TCEMT_CONTA = 'M'"));
        QVERIFY(a.executar(
            "INSERT INTO TABORGAO (EMPRESA, PODER, ORGAO, NOME) VALUES (1, '02', '027', 'OBRAS')"));
        a.execucao->FazAjustes();
        QVERIFY(!a.dm->emTransacao());
        QVERIFY(a.notificador.mensagens.isEmpty());
        QCOMPARE(a.coluna("SELECT ORGAO FROM TABORGAO WHERE NOME = 'OBRAS'"), QStringList{"027"});
        QCOMPARE(a.coluna("SELECT TCEMT_CONTA FROM CADCLI"), QStringList{"C"});
    }

    // Checks that, among rows with the same number, year and month, only the one with the highest
    // CODIGO survives.
    void duplicidadeDeDocumentos()
    {
        Ambiente a;
        QVERIFY(a.preparar());
        // The three values bound are CODIGO, DD_NUMERO and the month; the year and the kind are
        // the same for every row.
        const QString ins =
            QStringLiteral("INSERT INTO TCEMT_DOCDIVERSOS (CODIGO, DD_NUMERO, DD_EXERCICIO, "
                           "DD_MESCOMPETENCIA, TIPO) VALUES (?, ?, '2017', ?, 'CARGA MENSAL')");
        // Only the demonstration's row 1 stays of its documents.
        QVERIFY(a.executar("DELETE FROM TCEMT_DOCDIVERSOS WHERE CODIGO <> 1"));
        // One group with a quote in its number (values travel bound), rows inserted out of key order.
        QVERIFY(a.executar(ins, {7, "00'1/2017", 3}));
        QVERIFY(a.executar(ins, {5, "00'1/2017", 3}));
        QVERIFY(a.executar(ins, {9, "00'1/2017", 3}));
        QVERIFY(a.executar(ins, {8, "00'1/2017", 4}));        // another month: not a duplicate
        QVERIFY(a.executar(ins, {6, "00000000001/2017", 2})); // same key as the demo's row 1
        // The columns that form the key are passed as one text separated by semicolons.
        QVERIFY(a.execucao->VerificaDuplicidade(QStringLiteral("TCEMT_DOCDIVERSOS"),
                                                QStringLiteral("DD_NUMERO;DD_EXERCICIO;DD_MESCOMPETENCIA")));
        QVERIFY(!a.dm->emTransacao());
        // Of 7, 5 and 9 the 9 stays, and of 1 and 6 the 6 stays. Row 8 has the number of the first
        // group but belongs to month 4, so it is alone in its key.
        QCOMPARE(a.coluna("SELECT CODIGO FROM TCEMT_DOCDIVERSOS ORDER BY CODIGO"),
                 QStringList({"6", "8", "9"}));
        // A name that is not an identifier never reaches a statement.
        QVERIFY_THROWS_EXCEPTION(ErroAplicacao, a.execucao->VerificaDuplicidade(
                                                    QStringLiteral("X; DROP TABLE Y"), QStringLiteral("A")));
    }

    // The three lists are independent: the first turns on eight options at once, the second only
    // the settlement option, and the third only the one for the law of the post.
    void opcoesPorInstalacao_data()
    {
        QTest::addColumn<QStringList>("todas");
        QTest::addColumn<QStringList>("liquidacao");
        QTest::addColumn<QString>("opcoes"); // the eight options
        QTest::addColumn<QString>("liquidacaoEsperada");
        QTest::addColumn<QStringList>("leiCargo");
        QTest::addColumn<QString>("leiCargoEsperada");

        const QString cgc = QStringLiteral("11.222.333/0001-81");
        // clang-format off
        QTest::newRow("nenhuma listada") << QStringList{} << QStringList{} << "N" << "N" << QStringList{} << "N";
        // Being in the first list also turns on the settlement option, even though the second list
        // is empty.
        QTest::newRow("todas: a lei do cargo não vem com elas") << QStringList{cgc} << QStringList{} << "S" << "S" << QStringList{} << "N";
        // The first list has an installation, but another one, so it must have no effect here.
        QTest::newRow("só liquidação") << QStringList{"99.999.999/0001-99"} << QStringList{cgc} << "N" << "S" << QStringList{} << "N";
        QTest::newRow("só a lei do cargo") << QStringList{} << QStringList{} << "N" << "N" << QStringList{cgc} << "S";
        QTest::newRow("lei do cargo de outra instalação") << QStringList{} << QStringList{} << "N" << "N" << QStringList{"99.999.999/0001-99"} << "N";
        // clang-format on
    }

    void opcoesPorInstalacao()
    {
        QFETCH(QStringList, todas);
        QFETCH(QStringList, liquidacao);
        QFETCH(QString, opcoes);
        QFETCH(QString, liquidacaoEsperada);
        QFETCH(QStringList, leiCargo);
        QFETCH(QString, leiCargoEsperada);
        OpcoesCarga o;
        // Two options start as "S" to show that aplicar also writes "N"; without that, an option
        // from an earlier run would remain on.
        o.CkNumeroAditivoDiferenciado = QStringLiteral("S"); // a previous run's value does not linger
        o.CkZeroAEsquerdaNaLeiDoCargo = QStringLiteral("S");
        // The initializer follows the order of the fields: all options, settlement, law of the
        // post.
        InstalacoesOpcoes i{todas, liquidacao, leiCargo};
        i.aplicar(o, QStringLiteral("11.222.333/0001-81"));
        // These seven go together; with the settlement option checked below they make the eight of
        // the first list.
        for (const QString &v :
             {o.CkTratarEmpenhoGlobal, o.CkOrcamentoPorModalidadeDeAplicacao, o.CkZeroADireitaNaUnidade,
              o.CkZeroAEsquerdaNaContaBancaria, o.CkZeroADireitaNoProjetoAtividade,
              o.CkNumeroAditivoDiferenciado, o.CkNumeroBemMovelDiferenciado})
            QCOMPARE(v, opcoes);
        QCOMPARE(o.CkAutorizacaoDaLiquidacaoPorPeriodo, liquidacaoEsperada);
        QCOMPARE(o.CkZeroAEsquerdaNaLeiDoCargo, leiCargoEsperada);
    }

    // Asks the run to stop between two files, and checks that the first stays and the second is
    // not started.
    void paradaPulaOsArquivosSeguintes()
    {
        Ambiente a;
        QVERIFY(a.preparar());
        a.registro.registrarGerador(QStringLiteral("ADIANTAMENTO"),
                                    escritor(QStringLiteral("ADIANTAMENTO.XML")));
        a.registro.registrarGerador(QStringLiteral("AGENCIA"), escritor(QStringLiteral("AGENCIA.XML")));
        // The stop is requested once the first file is on disk. This ties it to a point in the run
        // and not to time, so the result is the same on a slow machine.
        a.notificador.pedirParada = [&] {
            return QFile::exists(a.saida() + "CARGA MENSAL (01 - JANEIRO)/ADIANTAMENTO.XML");
        };
        const ResultadoExecucao r = a.execucao->BtnConfirmaClick(a.escolhas);
        // The run ends as cancelled: the file written stays, without an MD5 list that would vouch for a
        // partial folder, and without the success message.
        QCOMPARE(r.fim, FimExecucao::Cancelada);
        const QString pasta = a.saida() + QStringLiteral("CARGA MENSAL (01 - JANEIRO)/");
        // The folder returned ends in a backslash, while the paths used to look for the files here
        // end in a slash, so the two texts are not interchangeable.
        QCOMPARE(r.pastaCarga, a.saida() + QStringLiteral("CARGA MENSAL (01 - JANEIRO)\\"));
        QVERIFY(QFile::exists(pasta + "ADIANTAMENTO.XML"));
        QVERIFY(!QFile::exists(pasta + "AGENCIA.XML"));
        QVERIFY(!QFile::exists(pasta + "HASH_ARQUIVOS_XMLS.TXT"));
        // Only the start is compared; the rest of the text may change without breaking the test.
        QVERIFY2(r.mensagem.startsWith(QStringLiteral("Geração Cancelada!")), qPrintable(r.mensagem));
        for (const auto &m : a.notificador.mensagens)
            QVERIFY2(!m.texto.contains(QStringLiteral("Sucesso")), qPrintable(m.texto));
    }
};

} // namespace

QTEST_GUILESS_MAIN(TstExecucaoCarga)
#include "tst_execucaocarga.moc"
