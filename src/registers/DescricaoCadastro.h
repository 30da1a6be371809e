#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

struct DescricaoCadeia;

// A data-entry register described by data: one form class (TFrmCadastro) builds the screen, its looks,
// checks, lookups and saves from it. A register that has rules of its own adds them in a small subclass.

// The two generations of data-entry forms. Same mechanism; each keeps its own buttons and texts.
enum class GeracaoCadastro {
    Nova,   // BtnIncluir/BtnAlterar/BtnExcluir, "Atenção"/"Erro" boxes, silent success
    Antiga, // RzBitBtn1/RzBitBtn4/RzBitBtn3, message dialogs ending in "!!!", success reported
};

// How the rows of the register's table are told apart.
enum class PoliticaChave {
    CodigoDoBanco, // integer CODIGO sent as 0 in a new row; the database assigns it
    ChaveNatural,  // the key columns the chain names
    SemChave,      // no key: a row is found by all the values its columns had when read
};

// The names and texts of a generation, in one place.
struct TextosGeracao {
    QString nomeIncluir, nomeAlterar, nomeExcluir;
    QString fecharConsulta, fecharEdicao; // captions of BtnFechar in each look
    QString semRegistroAlterar, semRegistroExcluir;
    QString tituloSemRegistro; // "Atenção" or "Informação"
    bool semRegistroInformacao = false;
    QString erroGravar, erroExcluir;
    QString sucessoGravar, sucessoExcluir; // empty: silent
    QString sufixoObrigatorio;             // "!" or "!!!" after "Campo <rótulo> Obrigatório"
    static const TextosGeracao &de(GeracaoCadastro g);
};

// The control that edits a column.
enum class TipoControleCadastro {
    Texto,      // a line edit
    Mascara,    // a line edit with an input mask
    Data,       // a line edit with the date mask; the empty mask counts as blank
    Lista,      // a drop-down list without free typing; the item (or its value) is stored
    ListaCodigo, // a drop-down list whose items begin with the code; the leading code is stored
    Radio,       // a radio group (its caption the field's), one button per item; the item's value is stored
    Memo         // a multi-line box of plain text; Enter and the arrows move between the fields as in an edit,
                 // Shift+Enter breaks the line
};

// An item of a list: its text and, when it stores something else, the stored value.
struct ItemLista {
    QString texto;
    QString valor = {}; // empty: the text itself (or the leading code for ListaCodigo)
};

// A check of a field's typed text run at Confirmar after the blank test (and, where the register says
// so, when the focus leaves the field). Returns false when the text is invalid; it may rewrite the text
// into its stored form.
using RegraCampo = std::function<bool(QString &texto)>;

struct CampoCadastro {
    QString campo;        // the column
    QString nomeControle; // the control's object name ("DBEdit2")
    QString rotulo;       // caption beside it
    TipoControleCadastro controle = TipoControleCadastro::Texto;
    int largura = 0;  // width in characters of the control; 0: by the column
    QString mascara;  // input mask (Qt syntax: "9" a digit required, "0" one that may be left out) of Mascara
    QList<ItemLista> itens;
    bool somenteLeitura = false;
    // Required-field message; empty: not required. "*" builds the generation's message from the caption.
    QString obrigatorio;
    // Extra check: a text whose digits are none gives obrigatorio; a failed regra gives invalido.
    RegraCampo regra;
    QString invalido;
    bool regraAoSair = false; // the check also runs when the focus leaves the field
    // Enter and the arrows are the control's own (a list stepped through, a number editor): they do not
    // move the focus to the next or previous field.
    bool foraDaNavegacao = false;
    QString dica;             // hint of the control (the court's rule for the value)
    // Where the field sits: a tab page below the panel's own fields, and a titled group box (in that page,
    // or below the panel's own fields). Empty: the panel itself. Pages and groups appear in the order of
    // their first field; the groups of a page stand side by side, their fields one under the other.
    QString pagina;
    QString grupo;
};

// Lookups a field can have (a button beside it, and the check when the focus leaves the field).
enum class TipoPesquisa {
    Entidade,         // TABEMPRESA: the code must exist
    Fornecedor,       // DESFOR by CODIF: the name goes into the label
    TabelaReferencia, // a court reference table: the description goes into the label
    Consulta,         // a query of the database: the code must exist; the pick copies columns of its row
    Lei,              // TCEMT_LEI of every entity: number and year go into the law columns; no exit check
    Propria           // the register's own lookup and exit check (its form's pesquisarPropria)
};

struct PesquisaCadastro {
    TipoPesquisa tipo = TipoPesquisa::Entidade;
    QString campo;          // the column written by the pick
    QString nomeBotao;      // the speed button ("LocEmpresa")
    QString nomeRotulo;     // label showing the name or description ("LabForFun"); empty: none
    QString titulo;         // the picker's title
    QString arquivo;        // TabelaReferencia: the table's name ("TIPO_INVESTIMENTO")
    QString campoCodigo;    // TabelaReferencia: code column of the file ("TINV_CODIGO")
    QString campoDescricao; // TabelaReferencia: description column ("TINV_DESCRICAO")
    QString focoDepois;     // column whose control gets the focus after a pick; empty: the field itself
    // Consulta: the existence check, with the typed code bound to its one "?" (empty: no check), whether
    // the code is a whole number, the picker's statement, and the columns of the picked row copied into
    // the chain (column of the pick, column of the chain).
    QString sqlExiste;
    bool codigoInteiro = false;
    QString sqlLista;
    QList<QPair<QString, QString>> copiar;
};

// Attachment of a PDF to a row: copied into the NOTAS folder of the database folder.
struct RegraAnexo {
    QString prefixo;          // name prefix
    QString campoNumero;      // NUMDOC
    QString campoData;        // year and month from this date column; or
    QString campoAno;         // the year from this column (month from campoMes)
    QString campoMes;
    bool conferirAno = true;  // the year must have digits before anything is copied
    QString campoDataConferida; // a date column that must be filled first (year and month come from others)
    QString campoArquivo;     // NOMEARQ
    QString nomeBotao = QStringLiteral("BtnArq");
};

// A column of the register's grid, its title (empty: the column's name) and whether its cells are painted
// in the money green (the key column of some registers).
struct ColunaCadastro {
    QString campo;
    QString titulo = {};
    bool verde = false;
};

// The period a row is kept under, for the registers whose rows go in the load of their month and year (the
// month "00" the planning load's, "99" the initial load's, "01" to "12" the monthly load of that month, of
// the exercise of the open database): Confirmar refuses a period no load sends, saying why. A blank field is
// left to its own required check.
struct PeriodoCadastro {
    QString campoMes;    // the month column; empty: no month check
    QString campoMesAno; // or a column that keeps both, "MM/AAAA"
    // Why a row kept under the month is sent by no load; empty when a load sends it.
    std::function<QString(const QString &mes)> motivoMes;
    // The year column, or a date column ("dd/mm/yyyy"), whose year must be the open exercise; empty: none.
    QString campoAno;
    QString campoData;
    // Why a row of the year is sent by none of the loads of the exercise's database; empty when it is the
    // exercise.
    std::function<QString(const QString &ano, int exercicio)> motivoAno;

    bool vazio() const
    {
        return campoMes.isEmpty() && campoMesAno.isEmpty() && campoAno.isEmpty() && campoData.isEmpty();
    }
};

struct DescricaoCadastro {
    QString classe;  // the form class ("TFrmRPPSInvest")
    QString objeto;  // the form's object name ("FrmRPPSInvest")
    QString titulo;  // the title band's text
    QString cadeia;  // the chain of the data module ("CDSInvest")
    GeracaoCadastro geracao = GeracaoCadastro::Nova;
    PoliticaChave chave = PoliticaChave::CodigoDoBanco;
    QList<CampoCadastro> campos; // in panel and check order
    QList<PesquisaCadastro> pesquisas;
    // Older registers with a law: the law-number and law-year columns checked against TCEMT_LEI.
    QString campoLeiNumero, campoLeiAno;
    bool temAnexo = false;
    RegraAnexo anexo;
    // Rows the database refuses are explained through Tratar_Erro (chains with an error handler).
    bool explicarErros = false;
    // A click on a grid title sorts by that column: ascending, then descending on the next click.
    bool ordenarPeloTitulo = false;
    // Texts of the register's own instead of its generation's (nullptr: the generation's).
    const TextosGeracao *textos = nullptr;
    // A double click on the grid runs Alterar.
    bool alterarNoDuploClique = true;
    // Alterar puts the focus on the first field; false: no field takes it (the control that held it keeps
    // it, or the form when the edit state disables that control).
    bool focarAoAlterar = true;
    // The grid's columns in order; empty: every column of the table, titled by its name.
    QList<ColunaCadastro> grade;
    bool titulosDestacados = false; // the grid's titles centred and bold
    // Notes of the bottom band (how a field is typed).
    QStringList notas;
    // The load the row goes in, by its period (none when empty).
    PeriodoCadastro periodo;

    const CampoCadastro *campo(const QString &coluna) const;
    // The required message of a field as the generation writes it (empty when not required).
    QString mensagemObrigatorio(const CampoCadastro &c) const;
};

// A register of the older generation: class (its object name is the class without the "T"), title, chain
// and key policy.
DescricaoCadastro cadastroAntigo(const QString &classe, const QString &titulo, const QString &cadeia,
                                 PoliticaChave chave = PoliticaChave::CodigoDoBanco);
// A field with its column, control name, caption, control kind, items and required message ("*": the
// generation's message); what is left out keeps its default.
CampoCadastro campoCadastro(const QString &coluna, const QString &controle, const QString &rotulo,
                            TipoControleCadastro tipo = TipoControleCadastro::Texto, QList<ItemLista> itens = {},
                            const QString &obrigatorio = {});
// A field edited through an input mask (Qt syntax), with its required message.
CampoCadastro campoMascara(const QString &coluna, const QString &controle, const QString &rotulo,
                           const QString &mascara, const QString &obrigatorio = {});
// The entity lookup of a column, behind the speed button of that name.
PesquisaCadastro pesquisaEntidade(const QString &coluna, const QString &botao);
// The lookup of a column in a court reference table (file name without ".XML", its code column).
PesquisaCadastro pesquisaReferencia(const QString &coluna, const QString &botao, const QString &titulo,
                                    const QString &arquivo, const QString &campoCodigo);
// The lookup of a column over a query of the database: the picker's statement, the columns copied from
// the picked row, and the existence check of a typed code (none when empty).
PesquisaCadastro pesquisaConsulta(const QString &coluna, const QString &botao, const QString &titulo,
                                  const QString &sqlLista, QList<QPair<QString, QString>> copiar,
                                  const QString &sqlExiste = {}, bool codigoInteiro = false);

// The key policy a chain declares: CODIGO 0 on a new row, key fields, or none.
PoliticaChave politicaDaCadeia(const DescricaoCadeia &cadeia);
