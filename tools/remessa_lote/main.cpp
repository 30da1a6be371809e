// remessa-lote: runs one APLIC load without screens (the headless run) on the exercise database that the
// suite INI beside the program names, and prints the files written, the MD5 list and the log.
#include "BaseDados.h"
#include "CaminhoDB.h"
#include "DadosAplic2017.h"
#include "ErroAplicacao.h"
#include "Excecoes.h"
#include "RegistroGeradores.h"
#include "GruposGeradores.h"
#include "RemessaLote.h"
#include "SistemaArquivos.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    // A file that reaches the size limit fails with a message; the signal would end the run silently.
    SistemaArquivos::ignorarSinalLimiteArquivo();
    QCoreApplication app(argc, argv);
    QTextStream saida(stdout);
    QTextStream erro(stderr);
    SistemaArquivos::definirPastaPrograma(QCoreApplication::applicationDirPath() + QLatin1Char('/'));

    try {
        // The suite INI names the exercise and its database: without it nothing below can be right, and
        // its absence is said as such rather than as the empty year it would read.
        const QString pastaIni = camIniUsuario(QStringLiteral("VORN.INI"), false);
        const bool temIni = SistemaArquivos::existeArquivo(arquivoIniSuite());
        const ArgumentosRemessaLote args = lerArgumentosRemessaLote(
            app.arguments().mid(1), temIni ? lerIniVorn(QStringLiteral("Ano")).trimmed() : QString());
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
        dm.conectar();
        TDMAplic2017 dados;
        RegistroGeradores registro;
        registrarTodosGeradores(dados, registro);
        return executarRemessaLote(args.parametros, dm, dados, registro, saida);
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
