#pragma once

#include <QDate>
#include <QString>

class TDM;

// The rules of the active-debt and public-debt registers that need no screen: which fields a public-debt
// type or a write-off modality asks for, and the existence checks of their exit lookups, each one query
// with the typed text bound (never written into the SQL).

// What a public-debt type (TDVPB_CODIGO of TIPO_DIVIDA_PUBLICA) asks of the register: each flag enables
// its editors and makes them required; a field whose flag is false is disabled and emptied (the
// precatório sequence, when disabled, keeps its value).
struct RegrasTipoDivida {
    bool lei = false;        // law, law date and authorised value (every type but 11)
    bool precatorio = false; // precatório sequence (type 11)
    bool outroTipo = false;  // description of an other type (99)
    bool documento = false;  // document (01, 06, 07, 08, 09, 10, 11, 12)
    bool credor = false;     // creditor and its lookup (02, 11, 16, 17)
    bool banco = false;      // bank and its lookup (01, 08, 09)
};
// The type is compared trimmed, and zero-padded to two digits against the lists.
RegrasTipoDivida regrasTipoDivida(const QString &tipo);

// Write-off modalities (MBDA_CODIGO of MODALIDADE_BAIXA_DIVIDA_ATIVA): a law is required for 1, 2 and 3 and
// refused for the others; a reason is required for 1, 2, 3 and 7 and refused for the others.
bool modalidadeExigeLei(const QString &modalidade);
bool modalidadeExigeMotivo(const QString &modalidade);

// A non-tax inscription of revenue 1921.06.51.00 or 1932.99.51.01 (the first 13 characters of the code)
// needs the number of the court's process.
bool receitaExigeProcesso(const QString &codre);

// The exit checks:
// the revenue code exists in RECTAB (CODRE as typed, with its points);
bool receitaExiste(TDM &dm, const QString &codre, QString *nome = nullptr);
// the public debt exists in TCEMT_DIVIDAPUBLICA (a text that is not a whole number exists nowhere);
bool dividaExiste(TDM &dm, const QString &texto);
// the contract exists in CONTRATOS;
bool contratoExiste(TDM &dm, const QString &codigo);
// the debt already has a balance at that date in TCEMT_DIVIDASALDO.
bool saldoExiste(TDM &dm, const QString &codigo, const QDate &data);

// The typed code is in the code column of a court reference table (the file <arquivo>.XML of the
// reference folder, read into the data module's CDSXML): an exact match of the trimmed text.
bool codigoNaReferencia(TDM &dm, const QString &pastaReferencia, const QString &arquivo, const QString &campo,
                        const QString &texto);

// The tables of one active-debt register (tax or non-tax), named from fixed texts only.
struct TabelasDividaAtiva {
    QString inscricao, baixa, execucao;
    static const TabelasDividaAtiva &tributaria();
    static const TabelasDividaAtiva &naoTributaria();
};
// How many write-offs and executions the database holds for the inscription.
int filhosDaInscricao(TDM &dm, const TabelasDividaAtiva &tabelas, qlonglong codigo);
