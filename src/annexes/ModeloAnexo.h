#pragma once

#include "AssinaturasRelatorio.h"
#include "Decimal.h"
#include "DescricaoRelatorio.h"
#include "TabelaMemoria.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include <functional>

class TDM;

// The launcher's choices that every annex print reads.
struct EscolhaAnexo {
    QString CodEMP = QStringLiteral("0"); // "0": all entities together
    QString MesATU = QStringLiteral("01");
    bool RegiaoESQ = false;
    bool RegiaoCEN = false;
    bool RegiaoDIR = false;
    bool subTotais = true;          // the trial balances' "Imprimir SubTotais nas Páginas."
    bool somenteAnaliticas = false; // the trial balances' "Imprimir Somente Contas Analiticas"
};

// A statement as fixed text and the values bound to its "?" in order; pieces join with +=.
struct ConsultaAnexo {
    QString texto;
    QVariantList parametros;

    ConsultaAnexo &operator+=(const ConsultaAnexo &o)
    {
        texto += o.texto;
        parametros += o.parametros;
        return *this;
    }
};

// The period and the entity of a print, worked out before the annex's query.
struct PeriodoAnexo {
    int empresa = 0;                // 0: all entities
    QString mes;                    // "01" to "12"
    QString ano;                    // the exercise, four digits
    bool somenteAnaliticas = false; // the trial balances' "Imprimir Somente Contas Analiticas"

    // The last day of the month: "31/01/2017", or with "." for date literals ("31.01.2017").
    QString dataFimMes(QChar separador = QLatin1Char('/')) const;
    QDate fimMes() const;
    // " AND EXTRACT(MONTH FROM <coluna>) = ? AND EXTRACT(YEAR FROM <coluna>) = (the exercise of CADCLI) ",
    // with the month bound: the rows of a date column in the month of the exercise.
    ConsultaAnexo doMesEExercicio(const QString &coluna) const;
    // The period caption of the header: "Mês/Ano: 01/2017".
    QString mesAno() const;
    // " AND <coluna> = ? " with the entity bound; nothing for all entities. The column is fixed text of
    // the annex (A.EMPRESA, ENTIDADE...), the entity never goes into the text.
    ConsultaAnexo filtroEntidade(const QString &coluna) const;
};

// How a column's value is printed.
enum class FormatoColuna {
    Texto,
    Valor,   // amounts: thousands points, two decimals, minus sign ("#,0.00;-#,0.00")
    Numero6, // numbers zero-padded to six digits ("#000000")
    Data,    // dd/mm/yyyy
    Inteiro,
    Quantidade,  // decimal comma, no trailing zeros: 3 and 2,5
    ValorVazio,  // as Valor, blank when there is no amount
    ValorCifrao, // as Valor after a dollar sign: $1.234,56 and -$0,50 ("$#,0.00;-$#,0.00")
};

// A column of an annex: its heading, the field of the annex's rows, its format, its share of the page
// width in percent, and whether the closing band totals it. A column may print a second field after the
// first, joined by a text (a period "17/01/2017 à 19/01/2017").
struct ColunaAnexo {
    QString titulo;
    QString campo;
    FormatoColuna formato = FormatoColuna::Texto;
    int largura = 10;
    bool total = false;
    QString campoFim{};
    QString ligacao{};
};

// The totals of an annex: the label of the general total line (in the first column when it is not a
// total column), the label of the running totals that every page's footer prints when the launcher's
// "Imprimir SubTotais nas Páginas." is ticked (none when empty), which rows the totals add up (all when
// unset), whether the totals stay blank until a row has been added, and whether a rule separates the general
// total line from the rows.
struct TotaisAnexo {
    QString rotulo = QStringLiteral("TOTAL");
    QString rotuloPagina;
    std::function<bool(const TabelaMemoria &, int linha)> somar;
    bool brancoSemLinhas = false;
    bool regra = false; // a rule above the general total line
};

// Group bands of an annex: a heading (rotulo + the field's value) where the field's value changes from one
// row to the next, and, when subtotal is set, a line with the totals of the group's rows.
struct GrupoAnexo {
    QString campo;
    QString rotulo;
    bool subtotal = false;
};

// What a print shows besides the rows: the header's entity line, the signature blocks and the time of
// printing.
struct ContextoAnexo {
    PeriodoAnexo periodo;
    QString nomeEntidade;
    QList<BlocoAssinatura> assinaturas; // left, centre, right; hidden ones do not print
    QDateTime impressao;
    bool subTotais = true;    // the launcher's "Imprimir SubTotais nas Páginas."
    QString enderecoEntidade; // the header dataset's ENDERECO_ENTIDADE and CNPJ_ENTIDADE
    QString cnpjEntidade;
    QString cidade; // the municipality (CADCLI.CID)
    QImage logo;    // the picture of table LOGO, read only for the annexes that print it
};

// An annex report as data: the form class that the launcher names, the Roman number, the subtitle, the
// columns (with headings over several of them, when given), the group bands (none when the field is
// empty), the totals, the preview's zoom and the query over the period. An annex of cards prints each row
// as a framed card, one line per column (caption and value), with no column headings. The trial balances
// print the time of printing and the page count in the header's first line. completar, when set, adds
// what the annex prints beyond the pattern (extra lines, bands) to the description built from the rows.
struct DefinicaoAnexo {
    QString classe;
    QString numero;
    QString subtitulo;
    QList<ColunaAnexo> colunas;
    QList<FaixaTitulos> faixas;
    GrupoAnexo grupo;
    TotaisAnexo totais;
    bool fichas = false;
    bool paginacaoNoCabecalho = false;
    qreal zoom = 0.8;
    std::function<ConsultaAnexo(const PeriodoAnexo &)> consulta;
    std::function<void(DescricaoRelatorio &, const TabelaMemoria &, const PeriodoAnexo &)> completar;

    // The rows of an annex that needs several statements (and works on their results), read instead of
    // through consulta.
    std::function<TabelaMemoria(const QSqlDatabase &, const PeriodoAnexo &)> ler;
    // An annex with a layout of its own (a text in place of columns, a header with the logo) builds the
    // whole description here instead of through the pattern.
    std::function<DescricaoRelatorio(const TabelaMemoria &, const ContextoAnexo &)> montar;
    // Not empty: the annex prints only consolidated, and for one entity preparar refuses with this text.
    QString somenteConsolidado;
    bool logo = false; // the header prints the picture of table LOGO
};

// The print pattern of every annex: A4 landscape with 6.35 mm margins; a header of four centred bold lines
// ("ANEXO " + number and the entity at 12 points, the subtitle and the period at 10) over the framed column
// headings, repeated on every page; one line per row; the totals, the date of printing written out and the
// signature blocks after the last row; the time of printing and "Página n de m" in the footer. A month
// without rows still prints the header, the date and the signatures.
class ModeloAnexo
{
  public:
    static DescricaoRelatorio montar(const DefinicaoAnexo &anexo, const TabelaMemoria &linhas,
                                     const ContextoAnexo &contexto);

    // The print steps on the data module: the exercise from CADCLI, the period of the chosen month, the
    // annex's query with its values bound, the header line of the entity (Retorna_Entidade) and the blocks
    // of the entity's signatory record that the launcher's flags show. Throws ErroBanco when the query
    // fails (nothing is printed).
    static DescricaoRelatorio preparar(const DefinicaoAnexo &anexo, const EscolhaAnexo &escolha, TDM &dm,
                                       const std::optional<RegistroAssinatura> &assinaturas,
                                       const QDateTime &impressao = QDateTime::currentDateTime());

    static PeriodoAnexo periodo(const EscolhaAnexo &escolha, const QString &ano);
    static QString formatar(const QVariant &valor, FormatoColuna formato);
    // "#,0.00;-#,0.00" in Brazilian Portuguese: 1.234.567,89 and -0,50.
    static QString formatarValor(const Decimal &valor);
    // A column's text in a row: the field formatted, and the second field after the joining text.
    static QString celula(const ColunaAnexo &coluna, const TabelaMemoria &linhas, int linha);
    // "31 de janeiro de 2017."
    static QString dataPorExtenso(const QDate &data);
};

// A definition with its form class, Roman number and subtitle (UTF-8), to which an annex adds the rest.
DefinicaoAnexo definicaoAnexo(const char *classe, const char *numero, const char *subtitulo);
// A column of an annex from UTF-8 texts.
ColunaAnexo colunaAnexo(const char *titulo, const char *campo, int largura,
                        FormatoColuna formato = FormatoColuna::Texto, bool total = false);

// The annex reports built so far, by the form class the launcher names. The launcher enables only the
// annexes registered here.
class RegistroAnexos
{
  public:
    // Throws ErroAplicacao for a class registered twice or without a query (nor a reading of its own).
    void registrar(DefinicaoAnexo anexo);
    const DefinicaoAnexo *definicao(const QString &classe) const;
    bool contem(const QString &classe) const { return m_anexos.contains(classe); }

  private:
    QHash<QString, DefinicaoAnexo> m_anexos;
};
