// A carga mensal de janeiro de 2017 da entidade 1 da instalação de demonstração, pelo formulário
// gerador (ExecucaoCarga) e pela remessa sem tela (executarRemessaLote), com todos os grupos de geradores
// de registrarTodosGeradores: os dois caminhos gravam os mesmos arquivos com os mesmos bytes. Um grupo
// registrado depois entra aqui sem mudar o teste.
#include "ApoioBanco.h"
#include "BaseDados.h"
#include "DadosAplic2017.h"
#include "ExecucaoCarga.h"
#include "GruposGeradores.h"
#include "Notificador.h"
#include "NotificadorGeracao.h"
#include "PacoteDados.h"
#include "PastaReferencia.h"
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

namespace {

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

class TstCargasPadrao : public QObject
{
    Q_OBJECT

  private slots:
    void formularioESemTelaGravamOMesmo();
};

void TstCargasPadrao::formularioESemTelaGravamOMesmo()
{
    prepararTravasFirebird();
    QTemporaryDir pasta;
    QVERIFY(pasta.isValid());
    const QString raiz = pasta.path() + QLatin1Char('/');
    for (const char *sub : {"programa", "formulario", "lote", "ref"})
        QVERIFY(QDir().mkpath(raiz + QLatin1String(sub)));
    SistemaArquivos::definirPastaPrograma(raiz + QStringLiteral("programa/"));
    const QString referencia = raiz + QStringLiteral("ref/");
    for (const QFileInfo &i :
         QDir(QStringLiteral(APLIC_SOURCE_DIR "/db/referencia")).entryInfoList(QDir::Files))
        QVERIFY(QFile::copy(i.absoluteFilePath(), referencia + i.fileName()));
    // As in the demo installation, the program's folder names the reference folder; both runs find it
    // the same way.
    TabelaMemoria parametros({DefCampo::texto(QStringLiteral("LOCAL_APLIC"), 255)});
    parametros.acrescentar({referencia});
    parametros.mesclarAlteracoes();
    salvarPacote(parametros, raiz + QStringLiteral("programa/") + ARQUIVO_PARAMETROS_APLIC,
                 FormaPacote::XmlUtf8);

    NotificadorGravador programa;
    NotificadorNoEscopo escopo(&programa);
    const QString banco = copiarBancoModelo(raiz + QStringLiteral("ARQ2017"));
    QVERIFY(!banco.isEmpty());
    TDM dm;
    dm.definirConfiguracao(configuracaoPara(banco));
    dm.conectar();
    // What the demo's user configures before the first load: the court's code of the deductions and the
    // earlier classification of the carried-over commitments (the form's pre-checks ask for both).
    QVERIFY(executar(dm.Conexao(), QStringLiteral("UPDATE RECORC_DEDUCOES SET COD_TCE = '9721.01.02.00' "
                                                  "WHERE COD_TCE IS NULL")));
    QVERIFY(
        executar(dm.Conexao(), QStringLiteral("UPDATE DESPES SET CODLO_ANT = '0201001', CFPRO_ANT = "
                                              "'04122', CATEC_ANT = COALESCE(CATEC_ANT, '3.3.90.30.99')")));

    TDMAplic2017 dados;
    RegistroGeradores registro;
    registrarTodosGeradores(dados, registro);

    // The form's run first: its adjustments of the database (CADCLI, TABORGAO, TABUNIDADE) are then in
    // place for both runs, and only the generators are compared. Ticked: the items whose file the
    // headless run makes too; written even with errors, as the headless run writes them.
    QSet<QString> arquivosLote;
    for (const GeradorRegistrado *g : registro.ordemLote(CargaMensal))
        arquivosLote.insert(g->arquivo.toUpper());
    ContextoGeracao ctx;
    for (const ItemListaArquivos &i : registro.listaArquivos(CargaMensal)) {
        const bool pedido = i.habilitado && arquivosLote.contains(i.arquivo.toUpper());
        ctx.CheckXML.append({i.texto, pedido, i.habilitado});
    }
    ctx.CheckFazComErros = true;
    NotificadorGeracaoGravador notificador;
    ExecucaoCarga execucao(ctx, dm, dados, registro, notificador);
    execucao.definirInstalacoes({});
    EscolhasCarga escolhas;
    escolhas.tipoCarga = CargaMensal;
    escolhas.entidade = QStringLiteral("0001 - PREFEITURA MUNICIPAL DE VILA DEMONSTRAÇÃO");
    escolhas.textoMes = QStringLiteral("01 - JANEIRO");
    escolhas.local = raiz + QStringLiteral("formulario/");
    const ResultadoExecucao r = execucao.BtnConfirmaClick(escolhas);
    QVERIFY2(r.fim != FimExecucao::Interrompida && r.fim != FimExecucao::ErroGeracao, qPrintable(r.mensagem));

    ParametrosLote p;
    p.tipoCarga = CargaMensal;
    p.entidade = QStringLiteral("1");
    p.pastaXml = raiz + QStringLiteral("lote/");
    p.dia = QStringLiteral("31");
    p.mes = QStringLiteral("01");
    p.ano = QStringLiteral("2017");
    QString texto;
    QTextStream saida(&texto);
    QVERIFY2(executarRemessaLote(p, dm, dados, registro, saida) == 0, qPrintable(texto));

    const auto formulario = arquivosDa(SistemaArquivos::caminhoReal(r.pastaCarga));
    const auto lote = arquivosDa(p.pastaXml);
    QVERIFY2(formulario.size() > 1, qPrintable(nomes(formulario).join(QLatin1Char(' '))));
    QCOMPARE(nomes(formulario), nomes(lote));
    // Files whose headless copy differs on purpose (named flags of the run policy): the journal and the
    // account movements keep the lines of event "9.14-03" and each line's own date in the headless run;
    // so do the movements of the carried-over payables.
    // Their lines of the MD5 list differ with them, so the list is compared without those lines.
    static const QStringList previstas{QStringLiteral("LANCAMENTO_CONTABIL_DIARIO_TCE.XML"),
                                       QStringLiteral("MOVIMENTO_CONTA_CONTABIL_TCEMT.XML"),
                                       QStringLiteral("MOVIMENTO_RESTO_PAGAR.XML")};
    const auto semPrevistas = [](const QByteArray &lista) {
        QList<QByteArray> linhas;
        for (const QByteArray &l : lista.split('\n'))
            if (!previstas.contains(QString::fromLatin1(l.left(l.indexOf(';'))), Qt::CaseInsensitive))
                linhas << l;
        return linhas;
    };
    QStringList diferentes;
    for (const auto &[nome, bytes] : formulario) {
        if (previstas.contains(nome, Qt::CaseInsensitive))
            continue;
        const bool iguais = nome.compare(QLatin1String("HASH_ARQUIVOS_XMLS.TXT"), Qt::CaseInsensitive) == 0
                                ? semPrevistas(bytes) == semPrevistas(lote.at(nome))
                                : bytes == lote.at(nome);
        if (!iguais)
            diferentes << nome;
    }
    QVERIFY2(diferentes.isEmpty(), qPrintable(diferentes.join(QLatin1Char(' '))));
    SistemaArquivos::definirPastaPrograma(QString());
}

} // namespace

QTEST_GUILESS_MAIN(TstCargasPadrao)
#include "tst_cargaspadrao.moc"
