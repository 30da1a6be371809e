// carga-formulario: the generator form's run as a program of its own, for the tests that kill it. It
// opens the form beside the suite INI of its folder (as the program does), chooses the monthly load of
// December of entity 1, the output folder and the files, and presses "Iniciar Geração"; messages go to
// standard error (no one answers a box here).
//
//     carga-formulario <output folder> [FILE,FILE,...]
//
// Without the list every file of the load stays ticked. Ends with 0 when the run went through to its end
// (whatever its log holds), 1 otherwise.
#include "BaseDados.h"
#include "DadosAplic2017.h"
#include "ErroAplicacao.h"
#include "Excecoes.h"
#include "GruposGeradores.h"
#include "InicioSistema.h"
#include "RegistroGeradores.h"
#include "SistemaArquivos.h"
#include "TiposCarga.h"
#include "UAplic2017.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include <cstdio>

int main(int argc, char *argv[])
{
    SistemaArquivos::ignorarSinalLimiteArquivo();
    QApplication app(argc, argv);
    SistemaArquivos::definirPastaPrograma(QCoreApplication::applicationDirPath() + QLatin1Char('/'));
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fputs("uso: carga-formulario <pasta de saída> [ARQUIVO,ARQUIVO,...]\n", stderr);
        return 2;
    }
    try {
        TDM dm;
        dm.conectar();
        // The form runs after the program's start-up, which adjusts the database first.
        if (ajustarBancoNaAbertura(dm).fim != AjusteBanco::Fim::Feito) {
            std::fputs("os níveis de códigos da tabela de receitas não foram gravados\n", stderr);
            return 1;
        }
        TDMAplic2017 dados;
        RegistroGeradores registro;
        registrarTodosGeradores(dados, registro);

        TFrmAplic2017 f(dados, registro);
        f.FormShow();
        f.ComboTIPO->setCurrentIndex(CargaMensal);
        f.ComboTIPOChange();
        f.CbMes->setCurrentIndex(11);
        f.Cbent->setCurrentIndex(f.Cbent->findText(QStringLiteral("0001 - "), Qt::MatchStartsWith));
        f.EdtLocal->setText(args.at(1));
        // The checks of the accounting data are the database's business, not this run's.
        f.CheckFonteRecurso->setChecked(false);
        f.CheckIgnoraRecDes->setChecked(true);
        if (args.size() > 2) {
            const QStringList pedidos = args.at(2).split(QLatin1Char(','), Qt::SkipEmptyParts);
            for (int i = 0; i < f.CheckXML->count(); ++i) {
                QListWidgetItem *item = f.CheckXML->item(i);
                const QString nome = item->text().section(QLatin1Char(' '), 0, 0);
                if (item->flags() & Qt::ItemIsEnabled)
                    item->setCheckState(pedidos.contains(nome, Qt::CaseInsensitive) ? Qt::Checked
                                                                                    : Qt::Unchecked);
            }
        }
        const ResultadoExecucao r = f.BtnConfirmaClick();
        std::fprintf(stderr, "%s\n", r.mensagem.toLocal8Bit().constData());
        const bool foiAteOFim = r.fim == FimExecucao::Sucesso || r.fim == FimExecucao::ComAdvertencias ||
                                r.fim == FimExecucao::ComErros;
        return foiAteOFim ? 0 : 1;
    } catch (const ErroAplicacao &e) {
        std::fprintf(stderr, "%s\n", e.mensagem().toLocal8Bit().constData());
    } catch (const ErroBanco &e) {
        std::fprintf(stderr, "%s\n", e.mensagem().toLocal8Bit().constData());
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    return 1;
}
