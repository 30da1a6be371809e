#pragma once

#include <QList>
#include <QString>

// What choosing an annex does to one control of the launcher.
enum class Visibilidade { Mostrar, Ocultar, Manter };

// The six controls whose visibility follows the chosen annex.
struct VisibilidadeAnexo {
    Visibilidade mes;
    Visibilidade entidade;
    Visibilidade subTotal;
    Visibilidade soAnalitica;
    Visibilidade digitacao;
    Visibilidade notaIX;
};

// How an annex prints: built from its description by the report layer, or by a dialog of its own where
// the user chooses more before printing (the acquisitions annex).
enum class FormaImpressao { Relatorio, Dialogo };

// One entry of the launcher's list: its exact title, the form class that prints it, the data-entry form
// of its table ("" when none; DIGITACAO_DIARIAS shows only a message), and the launcher's controls it shows.
struct ItemAnexo {
    QString titulo;
    QString classe;
    QString digitacao;
    VisibilidadeAnexo visibilidade;
    FormaImpressao forma = FormaImpressao::Relatorio;
};

// Daily allowances are entered in the accounting module, not here: their item only shows MENSAGEM_DIARIAS.
inline const QString DIGITACAO_DIARIAS = QStringLiteral("#DIARIAS");
inline const QString MENSAGEM_DIARIAS =
    QStringLiteral("A digitação das diárias agora é feita na tela de Liquidação do módulo de Contabilidade, "
                   "pelo botão Diárias.");

// The 32 annexes of the launcher, in the list's order: the index is what every dispatch uses.
const QList<ItemAnexo> &itensAnexos();

// The month choices "01 - JANEIRO" to "12 - DEZEMBRO".
const QStringList &mesesAnexos();

// CodEMP of a print: with the entity group shown, the digits typed, the last four, without leading zeros
// ("" gives "0", "007" gives "7", "0012345" gives "2345"); with it hidden, "0" (all entities).
QString codigoEmpresaAnexo(const QString &digitado, bool entidadeVisivel);
