#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The court's reference tables published as spreadsheets, turned into the reference packets (ANSI XML) of
// the reference folder: one packet per table for the year 2017, and the unified packets that join the
// 2015 and 2017 packets of four tables. A packet is replaced only when its whole conversion succeeded;
// nothing read means nothing written.

// A field of a reference packet: text of `largura` characters taken from column `coluna` of the sheet
// (0: left empty), left-padded with "0" up to `zeros` characters when zeros > 0. The title of its column
// in the sheet's first row must hold one of `titulos` as a word (letter case and accents aside), or be the
// field's name.
struct CampoReferencia {
    QString nome;
    int largura = 0;
    int coluna = 0;
    int zeros = 0;
    QStringList titulos;
};

// A spreadsheet name the import recognises, the table it holds and the packet it becomes.
struct TabelaReferencia {
    QString planilha; // "DESTINACAO_RECURSO_2017.xlsx"
    QString tabela;   // "DESTINACAO_RECURSO"
    QList<CampoReferencia> campos;
    QString arquivo() const { return tabela + QStringLiteral("_2017.XML"); }
};
const QList<TabelaReferencia> &tabelasReferencia();
// The table of a spreadsheet name, compared exactly; nullptr when none.
const TabelaReferencia *tabelaDaPlanilha(const QString &planilha);

// A unified packet: the rows of <tabela>_2015.XML, then those of <tabela>_2017.XML.
struct Unificacao {
    QString planilha;
    QString tabela;
    QList<CampoReferencia> campos;
    bool reescreverCodigoReceita = false; // the 2017 revenue codes take the points of the 2015 codes
    QString arquivo() const { return tabela + QStringLiteral(".XML"); }
};
const QList<Unificacao> &unificacoes();
const Unificacao *unificacaoDaPlanilha(const QString &planilha);

// A 2017 revenue specification code in the form of the 2015 codes: characters 1, 2, 3 and 4, then 5-6,
// 7-8 and 9-10, joined by "." ("1112010000" gives "1.1.1.2.01.00.00").
QString codigoReceitaUnificado(const QString &codigo);

// What the dialog shows while it works.
struct AcompanhamentoImportacao {
    std::function<void(const QString &)> status; // the status line
    std::function<void(const QString &)> barra;  // the status bar
    std::function<void(int)> total;              // the progress bar's maximum
    std::function<void(int)> posicao;            // the progress bar's position
    std::function<bool()> parar;                 // asked as the work goes: true stops it, nothing written
};

struct ResultadoImportacao {
    bool gravado = false;
    bool cancelado = false; // stopped by AcompanhamentoImportacao::parar
    int registros = 0;
    QString arquivo;  // the packet written (full path), when one was
    QString mensagem; // what to tell the user
};

// Converts the first worksheet of the spreadsheet (.xlsx or .xls) into the packet of the chosen name in
// pasta. Row 1 holds the titles of the columns, checked against the table; the data rows follow from row 2
// up to the first row left wholly blank. A cell without a usable value, a row without a code or a value
// longer than its field refuses the whole sheet, with the sheet, row and column named: the packet is
// replaced only by a complete and faithful copy of the table. A stop asked through a.parar ends the work
// with nothing written.
ResultadoImportacao converterPlanilha(const QString &selecao, const QString &planilha, const QString &pasta,
                                      const AcompanhamentoImportacao &a = {});
// Builds the unified packet of the chosen name from the 2015 and 2017 packets of pasta.
ResultadoImportacao criarUnificado(const QString &selecao, const QString &pasta,
                                   const AcompanhamentoImportacao &a = {});
