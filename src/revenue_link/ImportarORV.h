#pragma once

#include "Decimal.h"
#include "Notificador.h"
#include "TabelaMemoria.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class ServidorORV;
class TDM;

// The import of written-off active debt (menu items 09.03 and 09.04): the receipts of a period, paid
// (revenue entries of the accounting database marked with a debt year) or cancelled (asked from the
// revenue server), are ticked by the user and their sums appended as one write-off row of the chosen
// inscription. Everything here is headless; the form (TFrmImportarORV) shows it.

// What differs between the tax and the non-tax import. Table names and SQL are fixed texts.
struct DescricaoImportacaoORV {
    bool tributaria = true;
    QString titulo;        // title bar text
    QString notaLinha1;    // first line of the red note
    QString sqlInscricoes; // the inscriptions, newest first
    QString tabelaBaixas;  // the write-off table the import appends to
    QString tabelaExecucoes;
    QString tipoDivida;   // "TRIB" / "NTRIB", sent to the revenue server
    QString codigosPagas; // the revenue-code condition of the paid search (fixed fragment)
};
const DescricaoImportacaoORV &importacaoTributaria();
const DescricaoImportacaoORV &importacaoNaoTributaria();

// The result grid (CdsGrade) and what ticking its receipts adds up.
//
// The principal sums TOTALBRUTO of the ticked receipts whose revenue code does not begin with 1913, the
// charges those that do. The write-off's date (and, for non-tax debt, its year and revenue) come from the
// receipt ticked last among those still ticked, so unticking a receipt never leaves its date on the row;
// dataMovim() keeps the date of the receipt ticked last, ticked or not, as the non-tax row's DTINSC.
class ReceitasORV
{
  public:
    ReceitasORV();

    static const QString IMPORTAR; // the tick column, "S" ticked

    // Replaces the receipts by the rows of a search (the eight fields by name; a missing one raises
    // ErroAplicacao) and resets the totals and the tick history.
    void carregar(const TabelaMemoria &resultado);
    TabelaMemoria &grade() { return m_grade; }
    const TabelaMemoria &grade() const { return m_grade; }

    // Toggles the receipt of a view row.
    void alternar(int linha);
    // Ticks (marcar) or unticks every receipt of the ficha not already so. An empty ficha changes nothing;
    // a text that is not a whole number raises ErroAplicacao.
    void marcarFicha(const QString &ficha, bool marcar);
    bool marcada(int linha) const;

    const Decimal &totalBruto() const { return m_bruto; }
    const Decimal &totalEncargos() const { return m_encargos; }
    void zerarTotais();
    // Unticks every receipt, with both totals back to zero: what was imported is ticked no more.
    void desmarcarTodas();
    // No receipts at all (a search that failed shows none of an earlier one), totals zero.
    void limpar();

    QDate dataMovim() const { return m_dataMovim; }
    // The receipt ticked last among those still ticked (physical row), -1 when none.
    int ultimaMarcada() const { return m_ordem.isEmpty() ? -1 : m_ordem.last(); }
    QDate dataBaixa() const;
    QString anoRef() const; // year of that receipt's date, as text
    QString codRec() const;

  private:
    void marcarFisica(int fisica, bool marcar);
    QVariant valorFisico(int fisica, const QString &campo) const;

    TabelaMemoria m_grade;
    Decimal m_bruto, m_encargos;
    QDate m_dataMovim;
    QList<int> m_ordem; // ticked receipts in the order they were ticked
};

// The period typed in the two date boxes. A box without digits is blank; a box with digits must hold a
// valid "dd/mm/yyyy" date.
struct PeriodoMovimento {
    QString textoInicio, textoFim; // as sent to the revenue server ("  /  /    " when blank)
    std::optional<QDate> inicio, fim;
    bool completo() const { return inicio && fim; }
};
// nullopt with *erro set when a box holds an invalid date.
std::optional<PeriodoMovimento> lerPeriodo(const QString &inicio, const QString &fim, QString *erro);

// The paid receipts of every entity (revenue entries with a debt year other than the exercise), within
// the period when both dates were given. Raises ErroBanco on a database error.
TabelaMemoria pesquisarPagas(TDM &dm, const DescricaoImportacaoORV &d, const PeriodoMovimento &p);
// The cancelled receipts of the entity, asked from the revenue server after the same-municipality check;
// nullopt when the check failed (its box was shown). Raises ErroAplicacao when the server fails.
std::optional<TabelaMemoria> pesquisarCanceladas(TDM &dm, ServidorORV &servidor,
                                                 const DescricaoImportacaoORV &d, const QString &empresa,
                                                 const PeriodoMovimento &p);

// What the user typed for the import.
struct DadosImportacao {
    QVariant codigoInscricao; // CODIGO of the current inscription (null when none)
    QVariant empresa;         // its EMPRESA
    QString modalidade, motivo, lei, anoLei;
};

enum class FocoImportacao { Inscricao, Modalidade, Motivo, Lei, AnoLei };
struct FalhaImportacao {
    QString mensagem;
    TipoMensagem tipo;
    FocoImportacao foco;
};
// The checks of an import, in order; the first that fails. leiExiste answers whether the law and year are
// registered (asked only for the modalities that need a law).
std::optional<FalhaImportacao>
verificarImportacao(const DadosImportacao &d,
                    const std::function<bool(const QString &, const QString &)> &leiExiste);
// The law of that number and year is in TCEMT_LEI (any entity); texts that are not whole numbers are no
// law.
bool leiCadastrada(TDM &dm, const QString &lei, const QString &anoLei);

enum class ResultadoImportacao { Gravada, NadaImportado, Falhou };
// Appends the write-off row of the ticked sums in one transaction (after verificarImportacao passed) and
// tells the user the outcome. A principal of zero writes nothing. On success the receipts are unticked and
// both totals return to zero, so that none is imported twice by mistake; on failure nothing stays written
// and the ticks stay for a retry.
ResultadoImportacao importarBaixa(TDM &dm, const DescricaoImportacaoORV &desc, const DadosImportacao &d,
                                  ReceitasORV &receitas);
