// remessa-lote: runs one APLIC load without screens (the headless run) on the exercise database that the
// suite INI beside the program names, and prints the files written, the MD5 list and the log.
//
// Exit codes: 0 the load ran, 1 it could not run, 2 the command line was refused; 143 (SIGTERM) or 130
// (SIGINT, Ctrl+C) when a stop was asked from outside, as a shell reports a program the signal ended.
#include "BaseDados.h"
#include "CaminhoDB.h"
#include "DadosAplic2017.h"
#include "ErroAplicacao.h"
#include "Excecoes.h"
#include "GruposGeradores.h"
#include "InicioSistema.h"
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

// The adjustments the program's start-up makes to the database (ajustarBancoNaAbertura), which the load
// reads: without them the revenue codes whose levels are still empty would leave their rows out of the
// revenue files. When they cannot be made the load does not run: false, with the reason on `erro`.
bool ajustarBancoAntesDaCarga(TDM &dm, QTextStream &erro)
{
    QString motivo;
    try {
        if (ajustarBancoNaAbertura(dm))
            return true;
        motivo =
            QStringLiteral("os níveis de códigos da tabela de receitas (RECTAB) não foram gravados no banco "
                           "de dados.");
    } catch (const ErroAplicacao &e) {
        motivo = e.mensagem();
    } catch (const ErroBanco &e) {
        motivo = e.mensagem();
    }
    erro << "Os ajustes que a abertura do programa faz no banco de dados (níveis de códigos da tabela de "
            "receitas, RECTAB) não puderam ser feitos: "
         << textoParaConsole(motivo) << "\n"
         << "A carga não foi executada e nenhum arquivo foi gravado.\n";
    return false;
}

int executar(const QStringList &argumentos, QTextStream &saida, QTextStream &erro)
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
        if (!ajustarBancoAntesDaCarga(dm, erro))
            return 1;
        // The run stops before its next file, and the database is detached (its transaction rolled back) as
        // this scope ends; a file that takes longer is cut short with the process, unwritten.
        VigiaSinaisTermino::pedirParadaAoSinal(
            std::chrono::seconds(2),
            INTERROMPIDA + QStringLiteral(" no meio de um arquivo, que não foi gravado. ") + SEM_LISTA);
        TDMAplic2017 dados;
        RegistroGeradores registro;
        registrarTodosGeradores(dados, registro);
        return executarRemessaLote(args.parametros, dm, dados, registro, saida,
                                   &VigiaSinaisTermino::paradaSolicitada);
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

    const int codigo = executar(app.arguments().mid(1), saida, erro);
    saida.flush();
    // The database is detached by now. A stop asked during the run is said here, after what the run printed.
    const QString aoFim = INTERROMPIDA + QStringLiteral(" ao fim da execução.");
    if (const int sinal = VigiaSinaisTermino::concluir(aoFim)) {
        erro << (codigo == REMESSA_LOTE_INTERROMPIDA
                     ? INTERROMPIDA + QStringLiteral(": a carga parou antes do arquivo seguinte. ") +
                           SEM_LISTA
                     : aoFim)
             << "\n";
        return VigiaSinaisTermino::codigoSaida(sinal);
    }
    return codigo;
}
