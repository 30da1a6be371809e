#pragma once

#include "ContextoGeracao.h"
#include "EstadoArquivo.h"
#include "FragmentoSQL.h"
#include "LogGeracao.h"
#include "PoliticaGeracao.h"
#include "TabelaMemoria.h"

#include <QString>
#include <QVariantList>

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

  private:
    QString campo(const QString &nome) const;
    int registro() const { return m_geral.atual() + 1; }

    ContextoGeracao &m_ctx;
    EstadoArquivo &m_arquivo;
    const TabelaMemoria &m_geral;
    LogGeracao &m_log;
    const PoliticaGeracao &m_politica;
};
