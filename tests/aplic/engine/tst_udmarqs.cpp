// A geração sem tela a partir do pacote de parâmetros: ordem de chamada da carga, montagem do pacote,
// arquivos gravados direto na pasta, erros que não impedem o arquivo, log com códigos e repetidos,
// coluna de arquivo ausente, pacote de duas linhas, lista MD5, parada pedida durante a geração e Ret_MT.
#include "ApoioBanco.h"
#include "BaseDados.h"
#include "DadosAplic2017.h"
#include "ErroAplicacao.h"
#include "MotorGeracao.h"
#include "Notificador.h"
#include "PacoteDados.h"
#include "PastaReferencia.h"
#include "PastasTeste.h"
#include "RegistroGeradores.h"
#include "RemessaLote.h"
#include "SistemaArquivos.h"
#include "TiposCarga.h"
#include "UdmArqs.h"
#include "UsuarioComum.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

namespace
{

// A file that cannot be opened gives the same empty array as an empty file, so a comparison of two
// reads proves something only when the file is known to have content.
QByteArray lerArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

FuncaoGerador escritor(const QString &arquivo, int errosRepetidos, QStringList *chamadas)
{
    return [=](ContextoGeracao &c) {
        // The call is recorded before CRIAR_ARQ is asked, so chamadas lists generators that ran,
        // including those that wrote nothing. The checks on order, and the stop test, depend on
        // this position.
        chamadas->append(arquivo);
        MotorGeracao &m = c.motor();
        // The name must be set before CRIAR_ARQ, which takes no argument and works on the current
        // file of the engine.
        c.motor().arquivoAtual().ArqXML = arquivo;
        // False means this file is not to be written, and the generator leaves without logging or
        // closing. This is how AGENCIA ends up in chamadas with no AGENCIA.XML in the folder.
        if (!m.CRIAR_ARQ())
            return;
        TabelaMemoria t({DefCampo::texto(QStringLiteral("CAMPO"), 10)});
        // The single record carries the entity of the running load, so the content depends on the
        // parameters and the row count given to Fecha_arq is 1.
        t.acrescentar({QString::number(c.parametros().entidade())});
        // The entries are identical on purpose of the count: with errosRepetidos at 2 the log must
        // hold two equal rows, which shows that repeats are not merged.
        for (int i = 0; i < errosRepetidos; ++i)
            m.Log(QStringLiteral("valor inválido"), QStringLiteral("Cadastro"), 1,
                  {QStringLiteral("ADIANTAMENTO.00001"), QStringLiteral("Adiantamento")});
        m.Fecha_arq(t.quantidade(), t);
    };
}

class AmbienteArquivos
{
  public:
    bool preparar()
    {
        prepararTravasFirebird();
        m_pasta = std::make_unique<QTemporaryDir>();
        if (!m_pasta->isValid())
            return false;
        // The program folder is process-wide state, not a member of this object. It is set before
        // the paths below are built from pastaPrograma(), and the destructor puts it back to empty
        // so the next test does not inherit a deleted folder.
        SistemaArquivos::definirPastaPrograma(m_pasta->path() + QStringLiteral("/programa/"));
        const QString banco = copiarBancoModelo(m_pasta->path() + QStringLiteral("/ARQ2017"));
        if (banco.isEmpty())
            return false;
        m_escopo = std::make_unique<NotificadorNoEscopo>(&programa);
        dm = std::make_unique<TDM>();
        dm->definirConfiguracao(configuracaoPara(banco));
        modulo = std::make_unique<TdmArqs>(*dm, dados, registro);
        // The folder is given as a function and not as a text, so the module asks for it when it
        // needs it. The lambda holds this, which is sound because the unique_ptr members and the
        // declared destructor leave the class neither copyable nor movable.
        modulo->definirPastaReferencia([this] { return referencia(); });
        // QFile::copy and the saving of the parameters below do not make missing folders, so both
        // must exist first.
        if (!QDir().mkpath(referencia()) || !QDir().mkpath(SistemaArquivos::pastaPrograma()))
            return false;
        // A reference folder as the installer leaves it: the run refuses one without VERSAO.XML.
        if (!QFile::copy(aplicFonte("/db/referencia/VERSAO.XML"),
                         referencia() + QStringLiteral("VERSAO.XML")))
            return false;
        // The same folder for the runs that find it as the program does (executarRemessaLote).
        TabelaMemoria parametros({DefCampo::texto(QStringLiteral("LOCAL_APLIC"), 255)});
        parametros.acrescentar({referencia()});
        parametros.mesclarAlteracoes();
        // executarRemessaLote receives no reference folder from its caller. It reaches this one
        // through LOCAL_APLIC in the parameters file beside the program, while the tests that call
        // modulo directly use the function given above.
        salvarPacote(parametros, SistemaArquivos::pastaPrograma() + ARQUIVO_PARAMETROS_APLIC, FormaPacote::XmlUtf8);
        // The registration comes after the module was built and still takes effect, because module
        // and fixture work on the same registry. ADIANTAMENTO logs two errors and AGENCIA none, so
        // totals in the log can be traced to one file.
        registro.registrarGerador(QStringLiteral("ADIANTAMENTO"),
                                  escritor(QStringLiteral("ADIANTAMENTO.XML"), 2, &chamadas));
        registro.registrarGerador(QStringLiteral("AGENCIA"),
                                  escritor(QStringLiteral("AGENCIA.XML"), 0, &chamadas));
        return true;
    }
    // The order is explicit because members die in reverse order of declaration: left to that,
    // m_escopo and the temporary folder would go before modulo and dm, and the folder would be
    // removed while the database module was still alive. The module goes first, as it was built on
    // *dm.
    ~AmbienteArquivos()
    {
        modulo.reset();
        dm.reset();
        m_escopo.reset();
        SistemaArquivos::definirPastaPrograma(QString());
    }

    // Parameters of the monthly load of January 2017 for entity 1. An empty list asks for the
    // whole load, not for no file: montarPacote then turns on the column of each file.
    ParametrosLote mensal(const QStringList &arquivos) const
    {
        return {ParametrosCarga::criar({.tipoCarga = CargaMensal,
                                        .entidade = 1,
                                        .ano = 2017,
                                        .mes = 1,
                                        .dataTempestivo = {},
                                        .textoMes = {},
                                        .pastaSaida = saida()}),
                arquivos};
    }

    // The output folder of the load moved under a file, where no folder can be made.
    bool saidaSobArquivo(ParametrosLote &p) const
    {
        // saida() ends in a slash; without it the path is that of the folder itself, so a plain
        // file now takes the name "lote" and "lote/sub/" cannot be made below it.
        QFile arquivo(saida().chopped(1));
        if (!arquivo.open(QIODevice::WriteOnly))
            return false;
        // The load is built anew through criar() because the output folder is one of its inputs.
        // The kind, entity, year and month repeat those of mensal(), so the folder is the one
        // difference from the load it replaces.
        ParametrosCarga::Pedido pedido;
        pedido.tipoCarga = CargaMensal;
        pedido.entidade = 1;
        pedido.ano = 2017;
        pedido.mes = 1;
        pedido.pastaSaida = saida() + QStringLiteral("sub/");
        // p changes only once the blocking file exists; on a false return the caller still has its
        // original load.
        p.carga = ParametrosCarga::criar(pedido);
        return true;
    }

    // Folders are listed too, so a stray subfolder breaks an exact comparison. Sorting by name
    // makes the expected lists independent of the order of writing. A folder that does not exist
    // also gives an empty list, so an empty result means "nothing written", not "folder made".
    QStringList arquivosSaida() const
    {
        return QDir(saida()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    }
    // Both paths keep their final slash, because the tests append file names to them directly.
    QString saida() const { return m_pasta->path() + QStringLiteral("/lote/"); }
    QString referencia() const { return m_pasta->path() + QStringLiteral("/ref/"); }

    NotificadorGravador programa;
    TDMAplic2017 dados;
    RegistroGeradores registro;
    // dm is declared before modulo, which holds on to it, and both stay null until preparar()
    // creates them.
    std::unique_ptr<TDM> dm;
    std::unique_ptr<TdmArqs> modulo;
    QStringList chamadas;

  private:
    std::unique_ptr<QTemporaryDir> m_pasta;
    std::unique_ptr<NotificadorNoEscopo> m_escopo;
};

// Each private slot is one test, and a slot ending in _data supplies the rows for the slot of the
// same name. Tests that generate files build their own AmbienteArquivos, so database, registry and
// folders are not carried from one row or test to the next.
class TstUdmArqs : public QObject
{
    Q_OBJECT

  private slots:
    void ordemDaCargaSemTela_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("quantidade");
        QTest::newRow("planejamento") << int(PecasPlanejamento) << 35;
        QTest::newRow("inicial") << int(CargaInicial) << 30;
        QTest::newRow("mensal") << int(CargaMensal) << 175;
        QTest::newRow("envio imediato") << int(CargaEnvioImediato) << 21;
        // A kind with no files to generate without a screen: the order is empty, and the test
        // stops before asking for a packet.
        QTest::newRow("julgamento") << int(CargaJulgamentoContas) << 0;
    }

    // The packet of a kind has one column per file of the registry's headless order, and nothing else.
    void ordemDaCargaSemTela()
    {
        QFETCH(int, tipo);
        QFETCH(int, quantidade);
        RegistroGeradores registro;
        // The expected count is a fixed number, so adding or removing a generator in the registry
        // makes this fail until the table of rows is updated.
        QCOMPARE(int(registro.ordemLote(tipo).size()), quantidade);
        if (quantidade == 0)
            return;
        // One set of parameters serves all the kinds: the reference date is there for the
        // immediate load and the month for the monthly one. The empty file list asks for
        // everything.
        const ParametrosLote p{ParametrosCarga::criar({.tipoCarga = tipo,
                                                       .entidade = 0,
                                                       .ano = 2017,
                                                       .mes = 1,
                                                       .dataTempestivo = QDate(2017, 3, 15),
                                                       .textoMes = {},
                                                       .pastaSaida = QStringLiteral("/tmp/lote")}),
                               {}};
        const TabelaMemoria t = TdmArqs::montarPacote(p, registro);
        // Generators may share a file name, and a file has one column however many write it, so
        // repeated names are folded before counting.
        QStringList colunas;
        for (const GeradorRegistrado *g : registro.ordemLote(tipo)) {
            // The column is the prefix of the kind followed by the file name without its
            // four-character extension: AGENCIA.XML in the monthly load gives Mes-AGENCIA.
            const QString c = TdmArqs::prefixoTipo(textoTipoCarga(tipo)) + g->arquivo.chopped(4);
            if (!colunas.contains(c))
                colunas << c;
        }
        // Seven fixed columns come before the file columns. The exact total is what proves there
        // is no extra column; the loop below proves that none is missing and that all are on.
        QCOMPARE(t.campos().size(), 7 + colunas.size());
        for (const QString &c : colunas)
            QVERIFY2(t.valor(0, c).toBool(), qPrintable(c));
    }

    void pacote()
    {
        RegistroGeradores registro;
        // The immediate load accepts month 0, since its period comes from the reference date. The
        // file is asked for in lower case to check that the request matches the upper-case column.
        const ParametrosLote p{ParametrosCarga::criar({.tipoCarga = CargaEnvioImediato,
                                                       .entidade = 1,
                                                       .ano = 2017,
                                                       .mes = 0,
                                                       .dataTempestivo = QDate(2017, 3, 15),
                                                       .textoMes = {},
                                                       .pastaSaida = QStringLiteral("/tmp/lote")}),
                               {QStringLiteral("processo_licitatorio")}};
        const TabelaMemoria t = TdmArqs::montarPacote(p, registro);
        QCOMPARE(t.quantidade(), 1);
        QCOMPARE(t.texto(0, QStringLiteral("TIPOARQ")), QStringLiteral("CARGA DE ENVIO IMEDIATO"));
        // The date goes into the packet as text with dots, day first: 15 March 2017 becomes
        // 15.03.2017.
        QCOMPARE(t.texto(0, QStringLiteral("DTEMP")), QStringLiteral("15.03.2017"));
        // The folder was given without a final separator, and the packet closes it with a
        // backslash even for a path written with forward slashes.
        QCOMPARE(t.texto(0, QStringLiteral("PATHXML")), QStringLiteral("/tmp/lote\\"));
        QCOMPARE(t.valor(0, QStringLiteral("Ime-PROCESSO_LICITATORIO")).toBool(), true);
        // A file that was not asked for keeps its column with false. The column must stay, because
        // a packet without it is refused by Gera_arquivos.
        QCOMPARE(t.valor(0, QStringLiteral("Ime-CADASTRO_GERAL")).toBool(), false);
        // 7 fixed columns plus the 21 files of the immediate load, 28 in all: asking for one file
        // does not shorten the packet.
        QCOMPARE(t.quantidadeCampos(), 7 + 21);
    }

    void pacoteRecusado_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("arquivo");
        QTest::newRow("data com apóstrofo")
            << int(CargaEnvioImediato) << "01/02/2017' or '1'='1" << QString();
        // The text fits the pattern, but February has no day 30. QDate::fromString gives an
        // invalid date here just as it does for the row above, whose text does not fit dd/MM/yyyy.
        QTest::newRow("data inexistente") << int(CargaEnvioImediato) << "30/02/2017" << QString();
        // The name exists, but in the immediate load. A request is checked against the files of
        // its own kind, so it is refused and not silently ignored.
        QTest::newRow("arquivo de outra carga") << int(CargaMensal) << QString() << "PROCESSO_LICITATORIO";
        QTest::newRow("carga especial") << int(CargaEspecialLOA) << QString() << QString();
    }

    void pacoteRecusado()
    {
        QFETCH(int, tipo);
        QFETCH(QString, data);
        QFETCH(QString, arquivo);
        RegistroGeradores registro;
        const ParametrosCarga::Pedido pedido{.tipoCarga = tipo,
                                             .entidade = 0,
                                             .ano = 2017,
                                             .mes = 1,
                                             .dataTempestivo =
                                                 QDate::fromString(data, QStringLiteral("dd/MM/yyyy")),
                                             .textoMes = {},
                                             .pastaSaida = QStringLiteral("/tmp/lote")};
        // An absent name becomes an empty list, not a list holding an empty name, so the other
        // rows fail for their own reason and not for an unknown file.
        const QStringList arquivos = arquivo.isEmpty() ? QStringList() : QStringList{arquivo};
        // Both criar() and montarPacote() run inside the checked expression, so the refusal may
        // come from either one.
        QVERIFY_THROWS_EXCEPTION(ErroAplicacao,
                                 TdmArqs::montarPacote({ParametrosCarga::criar(pedido), arquivos}, registro));
    }

    // The main path from end to end: packet, generation, files in the folder, log, error count and
    // MD5 list, all from a single run with one file asked for out of two registered.
    void cargaSemTela()
    {
        AmbienteArquivos a;
        QVERIFY(a.preparar());
        a.modulo->Gera_arquivos(TdmArqs::montarPacote(a.mensal({"ADIANTAMENTO"}), a.registro));

        // Directly into the folder; the file with errors is written all the same; AGENCIA was not asked for.
        QCOMPARE(a.arquivosSaida(), QStringList({"ADIANTAMENTO.XML", "HASH_ARQUIVOS_XMLS.TXT"}));
        // Both generators are called although one file was asked for. The selection happens inside
        // each generator, at CRIAR_ARQ, and not by skipping the call.
        QCOMPARE(a.chamadas, QStringList({"ADIANTAMENTO.XML", "AGENCIA.XML"}));
        QCOMPARE(a.modulo->arquivosGerados(), QStringList{"ADIANTAMENTO.XML"});

        // Every entry kept, with its code.
        const TabelaMemoria &log = a.modulo->CdsLog;
        QCOMPARE(log.quantidade(), 2);
        // Both rows are checked against the same values: the two errors are equal, and a log that
        // dropped repeats would hold one.
        for (int r = 0; r < 2; ++r) {
            QCOMPARE(log.texto(r, QStringLiteral("erro")), QStringLiteral("ADIANTAMENTO.00001"));
            QCOMPARE(log.texto(r, QStringLiteral("descricao")), QStringLiteral("Adiantamento"));
            QCOMPARE(log.texto(r, QStringLiteral("tipo")), QStringLiteral("E"));
            QCOMPARE(log.texto(r, QStringLiteral("problema")), QStringLiteral("valor inválido"));
            QCOMPARE(log.texto(r, QStringLiteral("solucao")), QStringLiteral("Cadastro"));
        }
        QCOMPARE(a.modulo->contexto().ErrosGeral, 2);

        QFile dados(a.saida() + QStringLiteral("ADIANTAMENTO.XML"));
        QVERIFY(dados.open(QIODevice::ReadOnly));
        // The expected sum is computed from the bytes on disk, so it also covers encoding and line
        // ends as they were really written. The list holds it in upper-case hexadecimal.
        const QString md5 = QString::fromLatin1(
            QCryptographicHash::hash(dados.readAll(), QCryptographicHash::Md5).toHex().toUpper());
        QFile hash(a.saida() + QStringLiteral("HASH_ARQUIVOS_XMLS.TXT"));
        QVERIFY(hash.open(QIODevice::ReadOnly));
        // trimmed() drops the end of line of the list. What remains is the whole content, so the
        // comparison also shows that AGENCIA has no line there.
        QCOMPARE(QString::fromLatin1(hash.readAll()).trimmed(), QStringLiteral("ADIANTAMENTO.XML;") + md5);
        // No generation log file in the headless run.
        QVERIFY(!QFile::exists(SistemaArquivos::pastaPrograma() + QStringLiteral("LOG_ERROS.XML")));
    }

    // The checks of the whole load run first, whatever files are asked for, and their warnings reach the
    // log with the file they speak of; the run goes on.
    void avisosAntesDosArquivos()
    {
        AmbienteArquivos a;
        QVERIFY(a.preparar());
        a.registro.registrarAviso(QStringLiteral("AVISO"), [&a](ContextoGeracao &c) {
            a.chamadas.append(QStringLiteral("aviso"));
            MotorGeracao &m = c.motor();
            // The name is what ties the warning to a file: codigo() takes its prefix from the
            // current file, so number 90 becomes AGENCIA.00090, padded to five digits. The file
            // itself is not opened or written here.
            m.arquivoAtual().ArqXML = QStringLiteral("AGENCIA.XML");
            // This flag turns the entry into type A. Without it the entry would be logged as E,
            // like those of the ADIANTAMENTO generator.
            m.arquivoAtual().Advertencia = true;
            m.Log(QStringLiteral("registro fora da carga"), QStringLiteral("Cadastro"), 1,
                  m.codigo(90, QStringLiteral("Agência")));
        });
        // gerar() takes the parameters directly, without going through the packet that
        // Gera_arquivos reads.
        a.modulo->gerar(a.mensal({QStringLiteral("ADIANTAMENTO")}));
        QCOMPARE(a.chamadas, QStringList({"aviso", "ADIANTAMENTO.XML", "AGENCIA.XML"}));
        const TabelaMemoria &log = a.modulo->CdsLog;
        // One warning plus the two errors of ADIANTAMENTO. The warning is row 0 because the checks
        // run before the generators.
        QCOMPARE(log.quantidade(), 3);
        QCOMPARE(log.texto(0, QStringLiteral("erro")), QStringLiteral("AGENCIA.00090"));
        QCOMPARE(log.texto(0, QStringLiteral("tipo")), QStringLiteral("A"));
        QCOMPARE(log.texto(0, QStringLiteral("problema")), QStringLiteral("registro fora da carga"));
        QCOMPARE(a.arquivosSaida(), QStringList({"ADIANTAMENTO.XML", "HASH_ARQUIVOS_XMLS.TXT"}));
    }

    // A packet whose folder lacks its final separator: the files go inside the folder, not beside it with
    // the folder's name glued to theirs.
    void pastaSemSeparadorNoPacote()
    {
        AmbienteArquivos a;
        QVERIFY(a.preparar());
        TabelaMemoria p = TdmArqs::montarPacote(a.mensal({"ADIANTAMENTO"}), a.registro);
        QString pasta = a.saida();
        pasta.chop(1);
        // montarPacote closes the folder with a separator by itself, so the bare folder has to be
        // written into the packet afterwards.
        p.definir(0, QStringLiteral("PATHXML"), pasta);
        a.modulo->Gera_arquivos(p);
        QCOMPARE(a.arquivosSaida(), QStringList({"ADIANTAMENTO.XML", "HASH_ARQUIVOS_XMLS.TXT"}));
        QVERIFY(!QFileInfo::exists(pasta + QStringLiteral("ADIANTAMENTO.XML")));
    }

    void nenhumArquivoPedido()
    {
        AmbienteArquivos a;
        QVERIFY(a.preparar());
        // An empty request turns all the columns on, so asking for nothing has to be done in the
        // packet, by switching off the columns from index 7 onward; 0 to 6 are the fixed ones.
        TabelaMemoria p = TdmArqs::montarPacote(a.mensal({}), a.registro);
        for (int c = 7; c < p.quantidadeCampos(); ++c)
            p.definir(0, c, false);
        a.modulo->Gera_arquivos(p);
        // The MD5 list is made even when no file was written, and is then empty.
        QCOMPARE(a.arquivosSaida(), QStringList{"HASH_ARQUIVOS_XMLS.TXT"});
        QCOMPARE(QFileInfo(a.saida() + QStringLiteral("HASH_ARQUIVOS_XMLS.TXT")).size(), 0);
    }

    void colunaAusenteRecusaAntesDeGravar()
    {
        AmbienteArquivos a;
        QVERIFY(a.preparar());
        // The packet starts complete and loses one column, so the missing Mes-AGENCIA is the only
        // reason for a refusal.
        const TabelaMemoria completo = TdmArqs::montarPacote(a.mensal({}), a.registro);
        QList<DefCampo> campos = completo.campos();
        campos.removeIf([](const DefCampo &c) { return c.nome == QLatin1String("Mes-AGENCIA"); });
        TabelaMemoria p(campos);
        QVariantList valores;
        // Values are fetched by column name and not by position, since the positions after the
        // removed column have moved by one.
        for (const DefCampo &c : std::as_const(campos))
            valores.append(completo.valor(0, c.nome));
        p.acrescentar(valores);
        QVERIFY_THROWS_EXCEPTION(ErroAplicacao, a.modulo->Gera_arquivos(p));
        // ADIANTAMENTO comes before AGENCIA and its column is present, yet it was not called: the
        // columns are all checked before the first generator starts.
        QVERIFY(a.chamadas.isEmpty());
        QVERIFY(!QFile::exists(a.saida() + QStringLiteral("ADIANTAMENTO.XML")));
    }

    // A load that cannot run is refused before anything is made: the reference folder that is not there (the
    // run used to make the output folder first and fail at the first table read), an output folder with a
    // file in its way, an output folder that this user cannot write in (chmod 0555; as root, checked as an
    // ordinary user: UsuarioComum).
    void recusadaAntesDeGravar_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensagem"); // <RAIZ>: the test's folder
        // clang-format off
        QTest::newRow("sem a pasta das tabelas") << QStringLiteral("referencia") << QStringLiteral("A pasta das tabelas do TCE (Aplic) não foi encontrada: \"<RAIZ>/ref/\".\rInforme o local das tabelas em Configurações > Gerais.");
        QTest::newRow("arquivo no caminho da saída") << QStringLiteral("saida") << QStringLiteral("Não foi possível criar a pasta \"<RAIZ>/lote/sub/\".\rjá existe um arquivo com o nome \"<RAIZ>/lote\" no lugar da pasta");
        QTest::newRow("pasta de saída sem gravação") << QStringLiteral("somente_leitura") << QStringLiteral("Não foi possível gravar na pasta \"<RAIZ>/lote/\".\ra pasta \"<RAIZ>/lote\" não aceita gravação: sem permissão de acesso (Permission denied)");
        // clang-format on
    }

    void recusadaAntesDeGravar()
    {
        QFETCH(QString, caso);
        QFETCH(QString, mensagem);
        AmbienteArquivos a;
        QVERIFY(a.preparar());
        ParametrosLote p = a.mensal({QStringLiteral("ADIANTAMENTO")});
        // absolutePath() of a path ending in a slash is that path without the slash, so
        // ".../t/lote/" gives ".../t/lote", and cutting the five characters of "/lote" leaves the
        // root used in the messages.
        const QString raiz = QFileInfo(a.saida()).absolutePath().chopped(QStringLiteral("/lote").size());
        const bool somenteLeitura = caso == QLatin1String("somente_leitura");
        if (caso == QLatin1String("referencia")) {
            QVERIFY(QDir(a.referencia()).removeRecursively());
        } else if (somenteLeitura) {
            QVERIFY(QDir().mkpath(a.saida()));
            // The output folder loses write permission for everyone, its owner included. The root
            // keeps it for the owner, so the temporary folder can still be emptied at the end, and
            // is opened for reading so that another user can reach the folder inside it.
            QVERIFY(QFile::setPermissions(raiz, UsuarioComum::paraTodos(false) | QFile::WriteOwner) &&
                    QFile::setPermissions(a.saida(), UsuarioComum::paraTodos(false)));
        } else {
            QVERIFY(a.saidaSobArquivo(p));
        }
        // The same parameters go first through verificar() and then through gerar(). Both must
        // refuse with the same message, and the first must leave the conditions of the second as
        // they were.
        for (const bool soVerificar : {true, false}) {
            QString recusa;
            {
                // The user change lasts as long as this object, so the inner block ends it before
                // the checks below look at the folders. It is made in the read-only case alone,
                // where root would otherwise write despite the permission bits.
                std::optional<UsuarioComum> usuario;
                if (somenteLeitura && !usuario.emplace().ativo())
                    QSKIP("como root, sem poder trocar de usuário, os bits de permissão não impedem a "
                          "gravação");
                try {
                    if (soVerificar)
                        a.modulo->verificar(p);
                    else
                        a.modulo->gerar(p);
                } catch (const ErroAplicacao &e) {
                    recusa = e.mensagem();
                }
            }
            // If nothing was thrown, recusa is still empty and the comparison fails. The copy of
            // mensagem is needed because replace() changes the string in place and the text is
            // used again in the second turn.
            QCOMPARE(recusa, QString(mensagem).replace(QStringLiteral("<RAIZ>"), raiz));
            QVERIFY(a.chamadas.isEmpty());
            // In the read-only case the test made the folder, so it must be empty; in the other
            // two it must not have been created at all.
            if (somenteLeitura)
                QVERIFY(QDir(p.carga.pastaSaida()).isEmpty());
            else
                QVERIFY(!QFileInfo(p.carga.pastaSaida()).exists());
        }
    }

    void pastaReferenciaMudaSoNaCargaAceita_data()
    {
        QTest::addColumn<bool>("antigo"); // só o PARAM_TCEMT.XML ao lado do programa, que a carga copia
        QTest::addColumn<bool>("aceita"); // a pasta de saída pode ser criada
        QTest::newRow("recusada") << false << false;
        QTest::newRow("aceita") << false << true;
        QTest::newRow("recusada, arquivo de parâmetros antigo") << true << false;
        QTest::newRow("aceita, arquivo de parâmetros antigo") << true << true;
    }

    // O que a abertura do programa muda na pasta das tabelas e ao lado do programa (a tabela obsoleta
    // apagada, o arquivo de parâmetros antigo copiado para o atual) espera a carga ser aceita: a recusada
    // pela pasta de saída deixa tudo como estava.
    void pastaReferenciaMudaSoNaCargaAceita()
    {
        QFETCH(bool, antigo);
        QFETCH(bool, aceita);
        AmbienteArquivos a;
        QVERIFY(a.preparar());
        const QString programa = SistemaArquivos::pastaPrograma();
        // After the rename only the old name exists, so a file with the current name can appear
        // later only if the run makes it.
        if (antigo)
            QVERIFY(QFile::rename(programa + ARQUIVO_PARAMETROS_APLIC, programa + ARQUIVO_PARAMETROS_ANTIGO));
        const QString obsoleta = a.referencia() + QStringLiteral("CARGO_NATUREZA.XML");
        {
            QFile f(obsoleta);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write("<obsoleta/>") > 0);
        }
        ParametrosLote p = a.mensal({QStringLiteral("ADIANTAMENTO")});
        if (!aceita)
            QVERIFY(a.saidaSobArquivo(p));
        // Taken after the rename and before the run, this is the state that a refused load must
        // leave. Names and bytes are kept apart because a rewritten file would have the same name.
        const QStringList antes = QDir(programa).entryList(QDir::Files);
        const QString parametros = programa + (antigo ? ARQUIVO_PARAMETROS_ANTIGO : ARQUIVO_PARAMETROS_APLIC);
        const QByteArray bytes = lerArquivo(parametros);

        QString texto;
        QTextStream saida(&texto);
        // The return value is 0 for an accepted load and 1 for a refused one. The reference folder
        // is found through the parameters file, under whichever of the two names it has in this
        // row.
        QCOMPARE(executarRemessaLote(p, *a.dm, a.dados, a.registro, saida), aceita ? 0 : 1);
        // The obsolete table must disappear when the load is accepted and remain when it is
        // refused, so the expected value is the reverse of aceita.
        QCOMPARE(QFile::exists(obsoleta), !aceita);
        if (aceita) {
            // This says most in the row with the old file, where the current name was absent
            // before the run; in the other accepted row the file was there from the start.
            QVERIFY(QFile::exists(programa + ARQUIVO_PARAMETROS_APLIC));
        } else {
            QCOMPARE(QDir(programa).entryList(QDir::Files), antes);
            QCOMPARE(lerArquivo(parametros), bytes);
        }
    }

    void pacoteDeDuasLinhasUsaAUltima()
    {
        AmbienteArquivos a;
        QVERIFY(a.preparar());
        TabelaMemoria p = TdmArqs::montarPacote(a.mensal({"ADIANTAMENTO"}), a.registro);
        QVariantList segunda;
        for (int c = 0; c < p.quantidadeCampos(); ++c)
            segunda.append(p.valor(0, c));
        // Index 1 is the entity column. It is the one value that differs between the rows, so
        // reading back 2 shows that the last row was taken.
        segunda[1] = QStringLiteral("2");
        p.acrescentar(segunda);
        a.modulo->Gera_arquivos(p);
        QCOMPARE(a.modulo->contexto().parametros().entidade(), 2);
        QCOMPARE(a.modulo->contexto().parametros().bimestre(), QStringLiteral("01"));
        // The headless run writes straight into the output folder.
        QCOMPARE(a.modulo->pastaCarga(), a.modulo->contexto().parametros().pastaSaida());
    }

    void argumentosDaLinhaDeComando_data()
    {
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<QString>("erro");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("dia");
        QTest::addColumn<QStringList>("arquivos");
        // The common options. Rows that test the entity or the output folder write their list in
        // full, because repeating an option from here would end in the refusal of repeated options
        // instead.
        const QStringList base{"--entidade", "1", "--saida", "/tmp/x"};
        // Month 2 is completed to "02", and the day is the last one of the month: 28 in February
        // 2017. The space after the comma in the file list is dropped.
        QTest::newRow("mensal") << (base +
                                    QStringList{"--carga", "2", "--mes", "2", "--arquivos", "LEI, ORGAO"})
                                << QString() << "02"
                                << "28" << QStringList{"LEI", "ORGAO"};
        // Planning has no period, so both month and day are "00".
        QTest::newRow("planejamento") << (base + QStringList{"--carga", "0"}) << QString() << "00"
                                      << "00" << QStringList{};
        // The month comes from the reference date, 15/03/2017 giving "03", and the day stays
        // empty, unlike the "00" of planning.
        QTest::newRow("envio imediato") << (base + QStringList{"--carga", "8", "--data", "15/03/2017"})
                                        << QString() << "03" << QString() << QStringList{};
        QTest::newRow("data recusada")
            << (base + QStringList{"--carga", "8", "--data", "01/02/2017' or '1'='1"})
            << "Informe a Data de Referência dos Tempestivos!!!" << QString() << QString() << QStringList{};
        QTest::newRow("carga especial")
            << (base + QStringList{"--carga", "4"}) << "Informe --carga 0, 1, 2 ou 8." << QString()
            << QString() << QStringList{};
        QTest::newRow("mês fora") << (base + QStringList{"--carga", "2", "--mes", "13"})
                                  << "Informe o mês da carga mensal (--mes 01 a 12)." << QString()
                                  << QString() << QStringList{};
        QTest::newRow("entidade não numérica")
            << QStringList{"--carga", "0", "--entidade", "1 OR 1=1", "--saida", "/tmp/x"}
            << "Entidade inválida: \"1 OR 1=1\"." << QString() << QString() << QStringList{};
        QTest::newRow("sem saída") << QStringList{"--carga", "0"} << "Informe a pasta de saída (--saida)."
                                   << QString() << QString() << QStringList{};
        // A backslash would be taken as a folder separator and make nested folders of a Windows path.
        QTest::newRow("saída com barra invertida")
            << QStringList{"--carga", "0", "--saida", "C:\\Cargas\\2017"}
            << "A pasta de saída \"C:\\Cargas\\2017\" contém a barra invertida (\\). Informe a pasta como o "
               "Linux a escreve, com as pastas separadas por \"/\" (por exemplo, /home/usuario/cargas/2017)."
            << QString() << QString() << QStringList{};
        // An option given twice would leave in doubt which value the run took.
        QTest::newRow("carga duas vezes")
            << (base + QStringList{"--carga", "2", "--mes", "2", "--carga", "0"})
            << "A opção --carga foi informada mais de uma vez." << QString() << QString() << QStringList{};
        QTest::newRow("saída duas vezes")
            << (base + QStringList{"--carga", "0", "--saida", "/tmp/y"})
            << "A opção --saida foi informada mais de uma vez." << QString() << QString() << QStringList{};
        QTest::newRow("arquivos duas vezes")
            << (base + QStringList{"--carga", "0", "--arquivos", "LEI", "--arquivos", "ORGAO"})
            << "A opção --arquivos foi informada mais de uma vez." << QString() << QString() << QStringList{};
        // Repetition is refused even when both values agree; the check counts the option and does
        // not compare what it holds.
        QTest::newRow("mesmo valor duas vezes")
            << (base + QStringList{"--carga", "0", "--entidade", "1"})
            << "A opção --entidade foi informada mais de uma vez." << QString() << QString() << QStringList{};
    }

    void argumentosDaLinhaDeComando()
    {
        QFETCH(QStringList, argumentos);
        QFETCH(QString, erro);
        QFETCH(QString, mes);
        QFETCH(QString, dia);
        QFETCH(QStringList, arquivos);
        // The year is not an option of the command line in these rows: it is passed in beside the
        // arguments and must come back unchanged in the load.
        const ArgumentosRemessaLote a = lerArgumentosRemessaLote(argumentos, QStringLiteral("2017"));
        QCOMPARE(a.erro, erro);
        // After an error the parameters are not meant to be used, so the remaining columns of
        // those rows are left empty and not compared.
        if (!erro.isEmpty())
            return;
        QCOMPARE(a.parametros.carga.mes(), mes);
        QCOMPARE(a.parametros.carga.dia(), dia);
        QCOMPARE(a.parametros.carga.ano(), QStringLiteral("2017"));
        QCOMPARE(a.parametros.arquivos, arquivos);
    }

    void remessaLoteImprimeOQueGravou()
    {
        AmbienteArquivos a;
        QVERIFY(a.preparar());
        QString texto;
        QTextStream saida(&texto);
        // The result is 0 although the log holds two errors: errors found in the data do not make
        // the run a failure.
        QCOMPARE(executarRemessaLote(a.mensal({"ADIANTAMENTO"}), *a.dm, a.dados, a.registro, saida), 0);
        QVERIFY2(texto.contains(QStringLiteral("  ADIANTAMENTO.XML\n")), qPrintable(texto));
        // The semicolon tells this line from the one above: it belongs to the MD5 list, whose
        // entries are the name, a semicolon and the sum.
        QVERIFY(texto.contains(QStringLiteral("  ADIANTAMENTO.XML;")));
        QVERIFY(texto.contains(QStringLiteral("Log (2 ocorrências, 2 erros):")));
        QVERIFY(texto.contains(
            QStringLiteral("[E] ADIANTAMENTO.XML ADIANTAMENTO.00001 linha 1: valor inválido => Cadastro")));
    }

    // A stop asked during the run: the file written before it stays and is listed, the next file is not
    // written, and no MD5 list vouches for a folder that does not hold the whole load.
    void remessaLoteParadaAntesDoArquivoSeguinte()
    {
        AmbienteArquivos a;
        QVERIFY(a.preparar());
        QString texto;
        QTextStream saida(&texto);
        // The condition turns true once two generators have recorded their call. ADIANTAMENTO is
        // the first and finishes its file with the count at 1; AGENCIA raises it to 2 before
        // asking CRIAR_ARQ, so the stop is seen before its file is written.
        QCOMPARE(executarRemessaLote(a.mensal({"ADIANTAMENTO", "AGENCIA"}), *a.dm, a.dados, a.registro, saida,
                                     [&a] { return a.chamadas.size() > 1; }),
                 REMESSA_LOTE_INTERROMPIDA);
        QCOMPARE(a.arquivosSaida(), QStringList{"ADIANTAMENTO.XML"});
        // The list of what was written must close the output, so the check looks at the end of the
        // text and would fail if anything were printed after it.
        QVERIFY2(
            texto.endsWith(QStringLiteral("Arquivos gravados até a interrupção (1):\n  ADIANTAMENTO.XML\n")),
            qPrintable(texto));
    }

    void pacoteComMesOuEntidadeInvalidos_data()
    {
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("mensagem");
        // clang-format off
        QTest::newRow("mês 13") << "MES" << "13" << "Mês inválido no pacote de parâmetros: \"13\" (informe de 01 a 12).";
        QTest::newRow("mês 00") << "MES" << "00" << "Mês inválido no pacote de parâmetros: \"00\" (informe de 01 a 12).";
        QTest::newRow("mês vazio") << "MES" << "" << "Mês inválido no pacote de parâmetros: \"\" (informe de 01 a 12).";
        QTest::newRow("entidade com SQL") << "ENTIDADE" << "1 OR 1=1" << "Entidade inválida no pacote de parâmetros: \"1 OR 1=1\".";
        // A number that converts without trouble is still refused when negative, with the same
        // message as text that is not a number.
        QTest::newRow("entidade negativa") << "ENTIDADE" << "-1" << "Entidade inválida no pacote de parâmetros: \"-1\".";
        // clang-format on
    }

    // A month or entity the queries cannot honour is refused with its message; no generator runs and
    // nothing is written.
    void pacoteComMesOuEntidadeInvalidos()
    {
        QFETCH(QString, coluna);
        QFETCH(QString, valor);
        QFETCH(QString, mensagem);
        AmbienteArquivos a;
        QVERIFY(a.preparar());
        TabelaMemoria p = TdmArqs::montarPacote(a.mensal({"ADIANTAMENTO"}), a.registro);
        // The invalid value is written into a finished packet, because ParametrosCarga takes the
        // entity and the month as numbers and could not carry texts such as "1 OR 1=1".
        p.definir(0, coluna, valor);
        try {
            a.modulo->Gera_arquivos(p);
            // Reaching this line means the packet was accepted. Without it the test would go on
            // and the message would never have been compared.
            QFAIL("pacote aceito");
        } catch (const ErroAplicacao &e) {
            QCOMPARE(e.mensagem(), mensagem);
        }
        QVERIFY(a.chamadas.isEmpty());
        QVERIFY(a.arquivosSaida().isEmpty());
    }

    void remessaLoteRecusaEntidadeOuAno_data()
    {
        QTest::addColumn<QString>("entidade");
        QTest::addColumn<QString>("ano");
        QTest::addColumn<QString>("mensagem");
        // clang-format off
        QTest::newRow("entidade não cadastrada") << "99" << "2017" << "Erro na Geração dos Arquivos! Entidade 99 não cadastrada.\n";
        QTest::newRow("ano de outro exercício") << "1" << "2031" << "Erro na Geração dos Arquivos! A carga pedida é do ano 2031, mas o banco de dados aberto é do exercício 2017. Gere a carga de 2031 no banco desse exercício.\n";
        // clang-format on
    }

    // What the headless run cannot honour is refused before anything is written.
    void remessaLoteRecusaEntidadeOuAno()
    {
        QFETCH(QString, entidade);
        QFETCH(QString, ano);
        QFETCH(QString, mensagem);
        AmbienteArquivos a;
        QVERIFY(a.preparar());
        const ParametrosLote p{ParametrosCarga::criar({.tipoCarga = CargaMensal,
                                                       .entidade = entidade.toInt(),
                                                       .ano = ano.toInt(),
                                                       .mes = 1,
                                                       .dataTempestivo = {},
                                                       .textoMes = {},
                                                       .pastaSaida = a.saida()}),
                               {QStringLiteral("ADIANTAMENTO")}};
        QString texto;
        QTextStream saida(&texto);
        QCOMPARE(executarRemessaLote(p, *a.dm, a.dados, a.registro, saida), 1);
        // The whole output is compared, not a part of it, so a refused load prints its message and
        // nothing else.
        QCOMPARE(texto, mensagem);
        QVERIFY(a.chamadas.isEmpty());
        QVERIFY(a.arquivosSaida().isEmpty());
    }

    void retMT_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<int>("tamanho");
        QTest::addColumn<QString>("esperado");
        // With two places the value is cut: 1234,567 gives 1234.56, where rounding would give
        // 1234.57. The decimal comma comes out as a point.
        QTest::newRow("corta sem arredondar") << "VNA"
                                              << "1234,567" << 2 << "1234.56";
        // With one place the value is rounded, not cut: 10,99 gives 11.0, where cutting would give
        // 10.9. The cut belongs to the two-place case.
        QTest::newRow("uma casa") << "VNA"
                                  << "10,99" << 1 << "11.0";
        // The type is accepted in lower case, the input may already use a point, and missing
        // places are filled with zeros.
        QTest::newRow("ponto decimal") << "vna"
                                       << "0.5" << 2 << "0.50";
        // The cut goes toward zero: -3,129 gives -3.12, where rounding down would give -3.13.
        QTest::newRow("negativo") << "VNA"
                                  << "-3,129" << 2 << "-3.12";
        QTest::newRow("vazio") << "VNA"
                               << "" << 2 << "0.00";
        // With ten places the value keeps its own digits and is not padded with zeros, unlike the
        // two-place rows.
        QTest::newRow("mais de duas casas como Ret") << "VNA"
                                                     << "2.53125" << 10 << "2.53125";
        // For a type other than VNA the size is a length in characters, so ABCDEF with 3 keeps
        // ABC.
        QTest::newRow("outros tipos como Ret") << "S"
                                               << "ABCDEF" << 3 << "ABC";
    }

    void retMT()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, valor);
        QFETCH(int, tamanho);
        QFETCH(QString, esperado);
        QCOMPARE(Ret_MT(tipo, valor, tamanho), esperado);
    }
};

} // namespace

// The guiless main creates a QCoreApplication, so the tests run on a machine with no display.
QTEST_GUILESS_MAIN(TstUdmArqs)
#include "tst_udmarqs.moc"
