// remessa-lote: runs one APLIC load without screens (the headless run) on the exercise database that the
// suite INI beside the program names, and prints the files written, the MD5 list and the log.
//
// Exit codes: 0 the load ran, 1 it could not run, 2 the command line was refused; 143 (SIGTERM), 130
// (SIGINT, Ctrl+C) or 129 (SIGHUP, the terminal closed) when a stop was asked from outside, as a shell
// reports a program the signal ended.
#include "BaseDados.h"
#include "CaminhoDB.h"
#include "DadosAplic2017.h"
#include "ErroAplicacao.h"
#include "Excecoes.h"
#include "GruposGeradores.h"
#include "RegistroGeradores.h"
#include "RemessaLote.h"
#include "SistemaArquivos.h"
#include "VigiaSinaisTermino.h"

#include <QCoreApplication>
#include <QTextStream>

namespace
{

const QString INTERROMPIDA = QStringLiteral("Execução interrompida (sinal de término recebido)");
const QString SEM_LISTA = QStringLiteral(
    "Os arquivos gravados antes dele ficaram na pasta, inteiros, mas a lista HASH_ARQUIVOS_XMLS.TXT "
    "não foi gravada: execute a carga novamente antes de enviá-la.");
// A write that held the stop past its bound waiting for a record another station holds was cancelled
// (VigiaSinaisTermino::canceladaAguardandoRegistro).
const QString REGISTRO_EM_USO =
    QStringLiteral("aguardava um registro que outra estação mantém em uso no banco de dados e foi cancelada");

// Codes of a run that a stop from outside ended before its load (besides REMESSA_LOTE_INTERROMPIDA and
// REMESSA_LOTE_AJUSTES_INTERROMPIDOS): before anything was written, or once the adjustments were made.
constexpr int PARADA_ANTES_DA_CARGA = 5;
constexpr int PARADA_DEPOIS_DOS_AJUSTES = 6;

// What is said on standard error of a run a stop from outside ended, by the code the run ended with and,
// after the adjustments, what they kept.
QString mensagemDaParada(int codigo, const AjusteBanco &ajuste)
{
    switch (codigo) {
    case REMESSA_LOTE_INTERROMPIDA:
        return INTERROMPIDA + QStringLiteral(": a carga parou antes do arquivo seguinte. ") + SEM_LISTA;
    case PARADA_ANTES_DA_CARGA:
        return INTERROMPIDA + QStringLiteral(" antes da carga. Nada foi gravado.");
    case REMESSA_LOTE_AJUSTES_INTERROMPIDOS:
        if (VigiaSinaisTermino::canceladaAguardandoRegistro())
            return INTERROMPIDA +
                   QStringLiteral(" durante os ajustes do banco de dados que a abertura do programa faz: a "
                                  "gravação dos ajustes ") +
                   REGISTRO_EM_USO +
                   QStringLiteral(". Nada dos ajustes foi gravado, a carga não foi executada e nenhum "
                                  "arquivo foi gravado.");
        return INTERROMPIDA +
               QStringLiteral(
                   " durante os ajustes do banco de dados que a abertura do programa faz: o ajuste "
                   "em andamento foi desfeito, a carga não foi executada e nenhum arquivo foi "
                   "gravado.");
    case PARADA_DEPOIS_DOS_AJUSTES:
        if (!ajuste.tipoAlargado)
            return INTERROMPIDA +
                   QStringLiteral(
                       " depois dos ajustes do banco de dados, antes da carga: os ajustes da tabela de "
                       "receitas (RECTAB) ficaram gravados, mas a coluna TIPO da tabela "
                       "TCEMT_DOCDiversos não foi alargada para 50 caracteres (a próxima execução o "
                       "faz); nenhum arquivo foi gravado.");
        return INTERROMPIDA + QStringLiteral(" depois dos ajustes do banco de dados, que ficaram gravados, "
                                             "antes da carga: nenhum arquivo foi gravado.");
    default:
        return INTERROMPIDA + QStringLiteral(" ao fim da execução.");
    }
}

int executar(const QStringList &argumentos, QTextStream &saida, QTextStream &erro, AjusteBanco &ajuste)
{
    try {
        // The suite INI names the exercise and its database: without it nothing below can be right, and
        // its absence is said as such rather than as the empty year it would read.
        const QString pastaIni = camIniUsuario(QStringLiteral("VORN.INI"), false);
        const bool temIni = SistemaArquivos::existeArquivo(arquivoIniSuite());
        const ArgumentosRemessaLote args = lerArgumentosRemessaLote(
            argumentos, temIni ? lerIniVorn(QStringLiteral("Ano")).trimmed() : QString());
        if (args.ajuda) {
            saida << usoRemessaLote();
            return 0;
        }
        if (!temIni) {
            erro << "Arquivo de configuração VORN.INI não encontrado na pasta "
                 << SistemaArquivos::pastaExibida(pastaIni) << "\n"
                 << "O remessa-lote lê o exercício (Ano) e a pasta do banco de dados (Caminho_Base_Dados) da "
                    "seção [VORN] desse arquivo.\n";
            return 1;
        }
        if (!args.erro.isEmpty()) {
            erro << args.erro << "\n" << usoRemessaLote();
            return 2;
        }
        TDM dm;
        VigiaSinaisTermino::encerrarAoSinal(
            INTERROMPIDA + QStringLiteral(" enquanto aguardava o banco de dados. Nada foi gravado."));
        dm.conectar();
        // Attached: from here on a stop is asked of the run, which ends on its own and detaches the database
        // (its transaction rolled back) as this scope ends. The run's checks only read; the adjustments
        // write, and a stop during them rolls back the write under way, however long that takes.
        VigiaSinaisTermino::pedirParadaSemPrazo();
        TDMAplic2017 dados;
        RegistroGeradores registro;
        registrarTodosGeradores(dados, registro);
        return executarRemessaLote(
            args.parametros, dm, dados, registro, saida, &VigiaSinaisTermino::paradaSolicitada,
            [&dm, &erro, &ajuste](const QString &pastaReferencia) {
                if (VigiaSinaisTermino::paradaSolicitada())
                    return PARADA_ANTES_DA_CARGA;
                if (const int codigo = ajustarBancoAntesDaCarga(dm, erro, pastaReferencia, &ajuste);
                    codigo != 0)
                    return codigo;
                if (VigiaSinaisTermino::paradaSolicitada())
                    return PARADA_DEPOIS_DOS_AJUSTES;
                // The load stops before its next file; a file that takes longer than the deadline is cut
                // short with the process, unwritten (a database write under way ends first).
                VigiaSinaisTermino::pedirParadaAoSinal(
                    std::chrono::seconds(2),
                    INTERROMPIDA + QStringLiteral(" no meio de um arquivo, que não foi gravado. ") +
                        SEM_LISTA,
                    INTERROMPIDA + QStringLiteral(" no meio de um arquivo: uma gravação no banco de dados ") +
                        REGISTRO_EM_USO +
                        QStringLiteral(", nada dela foi gravado, e o arquivo não foi gravado. ") + SEM_LISTA);
                return 0;
            });
    } catch (const ErroAplicacao &e) {
        erro << textoParaConsole(e.mensagem()) << "\n";
    } catch (const ErroBanco &e) {
        erro << textoParaConsole(e.mensagem()) << "\n";
    } catch (const std::exception &e) {
        // Any other failure of the set-up still ends with its text and the failure code, not an abort.
        erro << textoParaConsole(QString::fromStdString(e.what())) << "\n";
    }
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    // A file that reaches the size limit fails with a message; the signal would end the run silently.
    SistemaArquivos::ignorarSinalLimiteArquivo();
    // Before any other thread exists, so that every thread inherits the block (VigiaSinaisTermino.h). Until
    // the database is open a signal ends the program at once: there is nothing to undo.
    VigiaSinaisTermino::iniciar(INTERROMPIDA + QStringLiteral(". Nada foi gravado."));
    QCoreApplication app(argc, argv);
    QTextStream saida(stdout);
    QTextStream erro(stderr);
    SistemaArquivos::definirPastaPrograma(QCoreApplication::applicationDirPath() + QLatin1Char('/'));

    AjusteBanco ajuste;
    const int codigo = executar(app.arguments().mid(1), saida, erro, ajuste);
    saida.flush();
    erro.flush();
    // The database is detached by now. A stop asked during the run is said here, after what the run printed,
    // and once: a second signal while it is said does not replace it.
    const QString aoFim = INTERROMPIDA + QStringLiteral(" ao fim da execução.");
    if (const int sinal = VigiaSinaisTermino::concluir(aoFim, mensagemDaParada(codigo, ajuste)))
        return VigiaSinaisTermino::codigoSaida(sinal);
    return codigo;
}
