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
    QCoreApplication app(argc, argv);
    QTextStream saida(stdout);
    QTextStream erro(stderr);
    SistemaArquivos::definirPastaPrograma(QCoreApplication::applicationDirPath() + QLatin1Char('/'));

    try {
        const ArgumentosRemessaLote args =
            lerArgumentosRemessaLote(app.arguments().mid(1), lerIniVorn(QStringLiteral("Ano")).trimmed());
        if (args.ajuda) {
            saida << usoRemessaLote();
            return 0;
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
        erro << e.mensagem() << "\n";
    } catch (const ErroBanco &e) {
        erro << e.mensagem() << "\n";
    } catch (const std::exception &e) {
        // Any other failure of the set-up still ends with its text and the failure code, not an abort.
        erro << QString::fromStdString(e.what()) << "\n";
    }
    return 1;
}
