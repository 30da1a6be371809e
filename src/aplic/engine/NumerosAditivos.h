#pragma once

#include "ContextoGeracao.h"
#include "EstadoArquivo.h"
#include "FragmentoSQL.h"
#include "LogGeracao.h"
#include "PoliticaGeracao.h"
#include "TabelaMemoria.h"

#include <QString>
#include <QVariantList>

#include <optional>

// The contract numbers of one row, in the court's number/year form.
struct NumerosContrato {
    QString VarContNumero;  // the contract's number, empty when it is zero
    QString VarContNumAdit; // the amendment in force, empty when the row gives none
};

// The agreement numbers of one row, in the court's number/year form.
struct NumerosConvenio {
    QString VarConvNumero;     // the agreement's number, empty when it is zero
    QString VarConvNumAditivo; // the amendment in force (the query's text for an agreement without one)
};

// Contract and agreement numbers with the amendment in force in the period of the load, as the court
// wants them (number zero-padded to eleven digits, "/", year), and the account type of a bank account.
class NumerosAditivos
{
  public:
    NumerosAditivos(ContextoGeracao &ctx, EstadoArquivo &arquivo, const TabelaMemoria &geral, LogGeracao &log,
                    const PoliticaGeracao &politica)
        : m_ctx(ctx), m_arquivo(arquivo), m_geral(geral), m_log(log), m_politica(politica)
    {
    }

    // Reference month of the fragments: Ano + "01" for the initial load, Ano + Mes for every other one.
    QString mesReferencia() const;

    // Select-list columns CONT_NUMADITIVO and CONT_NATUREZA for a query whose contract table has the alias
    // CT (CODIGO, ANO); the text ends with a comma so the caller's list goes on after it.
    FragmentoSQL PreparaSQL_CONT_NUMADITIVO() const;
    // Columns CONV_NUMADITIVO and CONV_NATUREZA for a query whose agreement table has the alias CV
    // (CONVENIO, ANO, DTVENC).
    FragmentoSQL PreparaSQL_CONV_NUMADITIVO() const;

    // The numbers of the current row of CdsGeral (CONT_NUMERO, CONT_ANO, CONT_NUMADITIVO). A number that is
    // not made of digits is logged as an error of the row and leaves both empty.
    NumerosContrato VerificaCONT_NumAditivo(const QString &natureza, bool reportar);
    // The numbers of the current row (CONV_NUMERO, ANOCONVENIO, CONV_NUMADITIVO), both empty for a number
    // that is not made of digits.
    NumerosConvenio VerificaCONV_NumAditivo(const QString &natureza, bool reportar);

    // One-character type of a bank account by its accounting code (BALCO).
    static QString AchaTipoContaContabil(const QString &codigo);

    // The term of the amendment under the alias (its TERMO and DTLAN) as the court's number/year reads it:
    // the term as the user wrote it, and when it has no bar, "/" and the year of the amendment's date, so
    // that "01" signed in 2017 is "01/2017". An empty term stays empty.
    static QString termoComAno(const QString &alias);
    // The ORDER BY keys that put first, among a contract's amendments under the alias, the one whose number
    // and nature PreparaSQL_CONT_NUMADITIVO gives (the latest launched; the same day, the greatest term).
    static QString ordemDoAditivoContrato(const QString &alias);
    // Select items CONV_NUMADITIVO and CONV_NATUREZA of the agreement amendment under the alias itself (C,
    // beside the agreement CV), for a row that stands for that amendment; ends with a comma.
    static QString colunasDoAditivoConvenio(const QString &alias);
    // "00000000001/2017" for a term written number/year ("01/2017", "1/2017", "0001/17"): the digits before
    // the bar zero-padded to eleven, "/" and the year after it, two digits being 20YY. Nothing when the term
    // cannot be read so: letters before the bar, no bar, or a year that is not of two or four digits.
    static std::optional<QString> numeroDoTermo(const QString &termo);

  private:
    QString campo(const QString &nome) const;
    int registro() const { return m_geral.atual() + 1; }

    ContextoGeracao &m_ctx;
    EstadoArquivo &m_arquivo;
    const TabelaMemoria &m_geral;
    LogGeracao &m_log;
    const PoliticaGeracao &m_politica;
};
