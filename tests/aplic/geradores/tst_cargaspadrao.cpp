// The demo installation's loads, by the generator form (ExecucaoCarga) and by the headless run
// (executarRemessaLote), with every group of registrarTodosGeradores: the monthly load of January 2017 and
// the immediate-delivery load of 31/01/2017 of entity 1; the two ways write the same files with the same
// bytes. A group registered later comes in here without changing the test.
#include "ApoioBanco.h"
#include "BaseDados.h"
#include "DadosAplic2017.h"
#include "ExecucaoCarga.h"
#include "GravadorConsultas.h"
#include "GruposGeradores.h"
#include "Notificador.h"
#include "NotificadorGeracao.h"
#include "PacoteDados.h"
#include "PastaReferencia.h"
#include "PastasTeste.h"
#include "RegistroGeradores.h"
#include "RemessaLote.h"
#include "SistemaArquivos.h"
#include "TiposCarga.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <map>

namespace
{

// Name → bytes of every file of a folder; LOG_ERROS.XML, which only the form's run writes, left out.
std::map<QString, QByteArray> arquivosDa(const QString &pasta)
{
    std::map<QString, QByteArray> r;
    const QDir d(pasta);
    for (const QFileInfo &i : d.entryInfoList(QDir::Files, QDir::Name)) {
        if (i.fileName().compare(QStringLiteral("LOG_ERROS.XML"), Qt::CaseInsensitive) == 0)
            continue;
        QFile f(i.absoluteFilePath());
        if (f.open(QIODevice::ReadOnly))
            r.emplace(i.fileName(), f.readAll());
    }
    return r;
}

QStringList nomes(const std::map<QString, QByteArray> &arquivos)
{
    QStringList r;
    for (const auto &[nome, bytes] : arquivos)
        r << nome;
    return r;
}

bool executar(const QSqlDatabase &banco, const QString &sql)
{
    QSqlQuery q(banco);
    if (q.exec(sql))
        return true;
    qWarning() << sql << q.lastError().text();
    return false;
}

// The demo installation both runs work on: the program's folder naming the reference folder (as in the
// demo installation, so both runs find it the same way), the form's and the headless output folders, and a
// copy of the template database, connected, with every group of generators registered.
struct Instalacao {
    QTemporaryDir pasta;
    QString raiz;
    NotificadorGravador programa;
    NotificadorNoEscopo escopo{&programa};
    TDM dm;
    TDMAplic2017 dados;
    RegistroGeradores registro;

    ~Instalacao() { SistemaArquivos::definirPastaPrograma(QString()); }

    bool preparar()
    {
        prepararTravasFirebird();
        if (!pasta.isValid())
            return false;
        raiz = pasta.path() + QLatin1Char('/');
        for (const char *sub : {"programa", "formulario", "lote", "ref"})
            if (!QDir().mkpath(raiz + QLatin1String(sub)))
                return false;
        SistemaArquivos::definirPastaPrograma(raiz + QStringLiteral("programa/"));
        const QString referencia = raiz + QStringLiteral("ref/");
        for (const QFileInfo &i :
             QDir(aplicFonte("/db/referencia")).entryInfoList(QDir::Files))
            if (!QFile::copy(i.absoluteFilePath(), referencia + i.fileName()))
                return false;
        TabelaMemoria parametros({DefCampo::texto(QStringLiteral("LOCAL_APLIC"), 255)});
        parametros.acrescentar({referencia});
        parametros.mesclarAlteracoes();
        salvarPacote(parametros, raiz + QStringLiteral("programa/") + ARQUIVO_PARAMETROS_APLIC,
                     FormaPacote::XmlUtf8);

        const QString banco = copiarBancoModelo(raiz + QStringLiteral("ARQ2017"));
        if (banco.isEmpty())
            return false;
        dm.definirConfiguracao(configuracaoPara(banco));
        dm.conectar();
        registrarTodosGeradores(dados, registro);
        // What the demo's user configures before the first load: the court's code of the deductions and
        // the earlier classification of the carried-over commitments (the form's pre-checks ask for both).
        return executar(dm.Conexao(), QStringLiteral("UPDATE RECORC_DEDUCOES SET COD_TCE = '9721.01.02.00' "
                                                     "WHERE COD_TCE IS NULL")) &&
               executar(dm.Conexao(),
                        QStringLiteral("UPDATE DESPES SET CODLO_ANT = '0201001', CFPRO_ANT = "
                                       "'04122', CATEC_ANT = COALESCE(CATEC_ANT, '3.3.90.30.99')"));
    }

    // The form's run of the load kind (ExecucaoCarga), ticking the items whose file the headless run makes
    // too and writing files even with errors, as the headless run writes them. The load folder, or empty
    // when the run did not end.
    QString rodarFormulario(EscolhasCarga escolhas)
    {
        QSet<QString> arquivosLote;
        for (const GeradorRegistrado *g : registro.ordemLote(escolhas.tipoCarga))
            arquivosLote.insert(g->arquivo.toUpper());
        ContextoGeracao ctx;
        for (const ItemListaArquivos &i : registro.listaArquivos(escolhas.tipoCarga)) {
            const bool pedido = i.habilitado && arquivosLote.contains(i.arquivo.toUpper());
            ctx.CheckXML.append({i.texto, pedido, i.habilitado});
        }
        OpcoesCarga opcoes;
        opcoes.CheckFazComErros = true;
        ctx.definirOpcoes(opcoes);
        NotificadorGeracaoGravador notificador;
        ExecucaoCarga execucao(ctx, dm, dados, registro, notificador);
        execucao.definirInstalacoes({});
        escolhas.entidade = QStringLiteral("0001 - PREFEITURA MUNICIPAL DE VILA DEMONSTRAÇÃO");
        escolhas.local = raiz + QStringLiteral("formulario/");
        const ResultadoExecucao r = execucao.BtnConfirmaClick(escolhas);
        if (r.fim == FimExecucao::Interrompida || r.fim == FimExecucao::ErroGeracao) {
            qWarning() << r.mensagem;
            return {};
        }
        return SistemaArquivos::caminhoReal(r.pastaCarga);
    }

    // The headless run (remessa-lote) of the same load into its own folder; false when it fails. What it
    // printed goes to impresso, when given.
    bool rodarSemTela(int tipo, const QDate &dataTempestivo = {}, const QStringList &arquivos = {},
                      QString *impresso = nullptr)
    {
        const ParametrosLote p{ParametrosCarga::criar({.tipoCarga = tipo,
                                                       .entidade = 1,
                                                       .ano = 2017,
                                                       .mes = 1,
                                                       .dataTempestivo = dataTempestivo,
                                                       .textoMes = {},
                                                       .pastaSaida = raiz + QStringLiteral("lote/")}),
                               arquivos};
        QString texto;
        QTextStream saida(&texto);
        const bool ok = executarRemessaLote(p, dm, dados, registro, saida) == 0;
        if (!ok)
            qWarning() << texto;
        if (impresso)
            *impresso = texto;
        return ok;
    }
};

// The files of the two folders that differ, leaving out those that differ on purpose and their lines of
// the MD5 list.
QStringList diferentes(const std::map<QString, QByteArray> &formulario,
                       const std::map<QString, QByteArray> &lote, const QStringList &previstas)
{
    const auto semPrevistas = [&previstas](const QByteArray &lista) {
        QList<QByteArray> linhas;
        for (const QByteArray &l : lista.split('\n'))
            if (!previstas.contains(QString::fromLatin1(l.left(l.indexOf(';'))), Qt::CaseInsensitive))
                linhas << l;
        return linhas;
    };
    QStringList r;
    for (const auto &[nome, bytes] : formulario) {
        if (previstas.contains(nome, Qt::CaseInsensitive))
            continue;
        const bool iguais = nome.compare(QLatin1String("HASH_ARQUIVOS_XMLS.TXT"), Qt::CaseInsensitive) == 0
                                ? semPrevistas(bytes) == semPrevistas(lote.at(nome))
                                : bytes == lote.at(nome);
        if (!iguais)
            r << nome;
    }
    return r;
}

// The statements a run hands to the recorder before its first file starts.
class AntesDoPrimeiroArquivo : public GravadorConsultas
{
  public:
    QStringList consultas;
    bool comecou = false;

    void consulta(const QString &sql, const QVariantList &) override
    {
        if (!comecou)
            consultas << sql;
    }
    void arquivo(const QString &) override { comecou = true; }
};

class TstCargasPadrao : public QObject
{
    Q_OBJECT

  private slots:
    void formularioESemTelaGravamOMesmo();
    void envioImediatoFormularioESemTela();
    void arquivoNaoPedidoNaoLeNada();
    void registroForaDaCargaNasDuasExecucoes();
};

void TstCargasPadrao::formularioESemTelaGravamOMesmo()
{
    Instalacao inst;
    QVERIFY(inst.preparar());

    // The form's run first: its adjustments of the database (CADCLI, TABORGAO, TABUNIDADE) are then in
    // place for both runs, and only the generators are compared.
    EscolhasCarga escolhas;
    escolhas.tipoCarga = CargaMensal;
    escolhas.textoMes = QStringLiteral("01 - JANEIRO");
    const QString pastaFormulario = inst.rodarFormulario(escolhas);
    QVERIFY(!pastaFormulario.isEmpty());
    // Each run numbers the month's contract documents from the counters: they go back to the demo's last
    // numbers, so the headless run gives the documents the same names.
    QVERIFY(executar(inst.dm.Conexao(), QStringLiteral("UPDATE PR_SEQGERENCIA SET ULTSEQ = 12 WHERE TABELA = "
                                                       "'Contrato.xml' AND ANO = '2017'")));
    QVERIFY(executar(inst.dm.Conexao(), QStringLiteral("UPDATE PR_SEQGERENCIA SET ULTSEQ = 3 WHERE TABELA = "
                                                       "'Publicacao_Contrato.xml' AND ANO = '2017'")));

    QVERIFY(inst.rodarSemTela(CargaMensal));

    const auto formulario = arquivosDa(pastaFormulario);
    auto lote = arquivosDa(inst.raiz + QStringLiteral("lote/"));
    QVERIFY2(formulario.size() > 1, qPrintable(nomes(formulario).join(QLatin1Char(' '))));
    // The headless run writes the procurement limits in every month, the form's only from May on.
    QCOMPARE(lote.erase(QStringLiteral("PROCESSO_LICITATORIO_LIMITES.XML")), size_t(1));
    QCOMPARE(nomes(formulario), nomes(lote));
    // Files whose headless copy differs on purpose (named flags of the run policy): the journal and the
    // account movements keep the lines of event "9.14-03" and each line's own date in the headless run;
    // so do the movements of the carried-over payables; the withholdings reversed by an annulled payment
    // name the annulling sub-commitment instead of its liquidation. (The quotas and unit prices of the
    // pension-fund investments and bonds, whose marks take up to ten decimals, come out the same: the
    // demo's quota has four.)
    // Their lines of the MD5 list differ with them, so the list is compared without those lines.
    const QStringList d = diferentes(formulario, lote,
                                     {QStringLiteral("LANCAMENTO_CONTABIL_DIARIO_TCE.XML"),
                                      QStringLiteral("MOVIMENTO_CONTA_CONTABIL_TCEMT.XML"),
                                      QStringLiteral("MOVIMENTO_RESTO_PAGAR.XML"),
                                      QStringLiteral("ANULACAO_ESTORNO_DESC_LIQ_PAGO.XML"),
                                      QStringLiteral("PROCESSO_LICITATORIO_LIMITES.XML")});
    QVERIFY2(d.isEmpty(), qPrintable(d.join(QLatin1Char(' '))));
}

// The immediate-delivery load of 31/01/2017 (the procurement picker's sending date): the procurement files
// and the documents they export come out of both runs with the same bytes; the procurement files are
// there, not empty.
void TstCargasPadrao::envioImediatoFormularioESemTela()
{
    Instalacao inst;
    QVERIFY(inst.preparar());
    EscolhasCarga escolhas;
    escolhas.tipoCarga = CargaEnvioImediato;
    escolhas.dataTempestivo = QStringLiteral("31/01/2017");
    const QString pastaFormulario = inst.rodarFormulario(escolhas);
    QVERIFY(!pastaFormulario.isEmpty());

    QVERIFY(inst.rodarSemTela(CargaEnvioImediato, QDate(2017, 1, 31)));

    const auto formulario = arquivosDa(pastaFormulario);
    const auto lote = arquivosDa(inst.raiz + QStringLiteral("lote/"));
    QCOMPARE(nomes(formulario), nomes(lote));
    for (const char *arquivo :
         {"COMISSAO_PROC_LICIT.XML", "PROCESSO_LICITATORIO.XML", "PROCESSO_LICITATORIO_DOTACAO.XML",
          "PROCESSO_LICITATORIO_SITUACAO.XML", "PROC_LICIT_ABERTURA_RETIFIC.XML",
          "PROC_LICIT_ORGAO_DEMANDANTE.XML", "PROCESSO_LICITATORIO_DOCUMENTO.XML", "CONVIDADO_PROC_LICIT.XML",
          "MEMBRO_COMISSAO_PROC_LICIT.XML", "PLICDOC_201701_00001.PDF", "PLICDOC_201701_00002.PDF",
          "PARTICIPANTE_PROC_LICIT.XML", "PARTICIPANTE_PROC_LICIT_CERTID.XML", "PARTICIPACAO_PROC_LICIT_ITEM.XML",
          "PARTICIPACAO_PROC_LICIT_LOTE.XML", "SUBCONTRATACAO_PROC_LICIT.XML"})
        QVERIFY2(formulario.count(QString::fromLatin1(arquivo)) == 1, arquivo);
    const QStringList d = diferentes(formulario, lote, {});
    QVERIFY2(d.isEmpty(), qPrintable(d.join(QLatin1Char(' '))));
}

// A generator whose file is not asked for reads nothing: with only the last file of the monthly load asked
// for, what runs before that file starts is what runs before the first file when only the first is asked
// for, the run's own checks. (A look-up made before the generator knows whether its file is wanted would
// be paid by every load, and counted in the previous file.)
void TstCargasPadrao::arquivoNaoPedidoNaoLeNada()
{
    Instalacao inst;
    QVERIFY(inst.preparar());
    QStringList arquivos;
    for (const GeradorRegistrado *g : inst.registro.ordemLote(CargaMensal))
        if (!g->semEscrita)
            arquivos << g->arquivo.left(g->arquivo.size() - 4);
    QVERIFY(arquivos.size() > 2);

    const auto antesDoArquivo = [&inst](const QString &arquivo) {
        AntesDoPrimeiroArquivo gravador;
        GravadorConsultas::instalar(&gravador);
        const bool ok = inst.rodarSemTela(CargaMensal, {}, {arquivo});
        GravadorConsultas::instalar(nullptr);
        return ok && gravador.comecou ? gravador.consultas
                                      : QStringList{QStringLiteral("(a carga de %1 não começou)").arg(arquivo)};
    };
    const QStringList daCarga = antesDoArquivo(arquivos.first());
    QCOMPARE(antesDoArquivo(arquivos.last()), daCarga);
}

// An evaluation report kept under the initial load's month, which the initial load does not send: both runs
// of the initial load warn about it, naming the register, and write no file of it.
void TstCargasPadrao::registroForaDaCargaNasDuasExecucoes()
{
    Instalacao inst;
    QVERIFY(inst.preparar());
    QVERIFY(executar(
        inst.dm.Conexao(),
        QStringLiteral("INSERT INTO TCEMT_RPPS_AVAL (CODIGO, ENTIDADE, ANO, MES, TIPOPER, PERREF, "
                       "NOMEARQ) VALUES (77, 1, '2017', '99', '2', '2', 'RAINV_201799_00077.PDF')")));
    const QString aviso = QStringLiteral(
        "O registro n.º 77 de \"18.05 - Relatório de Avaliação\" não é enviado. O mês 99 é o da CARGA "
        "INICIAL, que "
        "não envia o arquivo RPPS_REL_AVALIACAO_INVEST: ele vai só na CARGA MENSAL (meses 01 a 12).");
    const QString resolver =
        QStringLiteral("LANÇTO MANUAL > 18.00 - RPPS (Investimento) > 18.05 - Relatório de Avaliação");

    EscolhasCarga escolhas;
    escolhas.tipoCarga = CargaInicial;
    const QString pastaFormulario = inst.rodarFormulario(escolhas);
    QVERIFY(!pastaFormulario.isEmpty());
    QStringList doFormulario;
    const TabelaMemoria &log = inst.dm.CdsLog;
    for (int r = 0; r < log.quantidade(); ++r)
        if (log.texto(r, QStringLiteral("ARQUIVO")) == u"RPPS_REL_AVALIACAO_INVEST.XML")
            doFormulario << log.texto(r, QStringLiteral("STATUS")) + QLatin1Char('|') +
                                log.texto(r, QStringLiteral("TIPOARQUIVO")) + QLatin1Char('|') +
                                log.texto(r, QStringLiteral("DESCRICAO")) + QLatin1Char('|') +
                                log.texto(r, QStringLiteral("RESOLVER"));
    QCOMPARE(doFormulario,
             QStringList{QStringLiteral("ADVERTENCIA|CARGA INICIAL|") + aviso + QLatin1Char('|') + resolver});

    QString impresso;
    QVERIFY(inst.rodarSemTela(CargaInicial, {}, {}, &impresso));
    QVERIFY2(
        impresso.contains(QStringLiteral("[A] RPPS_REL_AVALIACAO_INVEST.XML RPPS_REL_AVALIACAO_INVEST.00090 "
                                         "linha 1: ") +
                          aviso + QStringLiteral(" => ") + resolver),
        qPrintable(impresso));

    for (const QString &pasta : {pastaFormulario, inst.raiz + QStringLiteral("lote/")})
        QVERIFY(!QFile::exists(pasta + QStringLiteral("/RPPS_REL_AVALIACAO_INVEST.XML")));
}

} // namespace

QTEST_GUILESS_MAIN(TstCargasPadrao)
#include "tst_cargaspadrao.moc"
