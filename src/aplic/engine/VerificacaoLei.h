#pragma once

#include "ContextoGeracao.h"
#include "EstadoArquivo.h"
#include "LogGeracao.h"
#include "PoliticaGeracao.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>

#include <functional>

// The check that a law cited by a record is registered in the system's law table (TCEMT_LEI), and the
// law reference the court wants: the number zero-padded to five digits, "/", the four-digit year.
class VerificacaoLei
{
  public:
    VerificacaoLei(ContextoGeracao &ctx, EstadoArquivo &arquivo, LogGeracao &log,
                   const PoliticaGeracao &politica, std::function<QSqlDatabase()> banco,
                   std::function<int()> registroAtual)
        : m_ctx(ctx), m_arquivo(arquivo), m_log(log), m_politica(politica), m_banco(std::move(banco)),
          m_registro(std::move(registroAtual))
    {
    }

    // tipo: kind of record citing the law ("ORCAMENTO", "PPA", "LDO", "LEI", ...); VarLei: the number;
    // MostraErro: log what is wrong; VarTipo: the law's nature ("05") or empty; VarEmp: the entity or
    // empty; VarAno: the year. Returns "00123/2017", or empty when the number or the year is missing.
    // Throws ErroBanco when the database refuses the query.
    QString VerificaLEI(const QString &tipo, const QString &VarLei, bool MostraErro, QString VarTipo,
                        const QString &VarEmp, const QString &VarAno);

    // A year of fewer than four characters with its century: "20" in front when it sorts below "30" or
    // above "99" as text, else "19" ("17" → "2017", "95" → "1995").
    static QString anoComSeculo(const QString &ano);
    // Where to fill in a missing law, by kind; empty for the kinds that log nothing.
    static QString dicaLeiVazia(const QString &tipo);

    // Forgets the answers of the law table (start of a run).
    void limpar() { m_cadastradas.clear(); }

  private:
    bool leiCadastrada(const QString &numero, const QString &ano, const QString &natureza,
                       const QString &empresa);

    ContextoGeracao &m_ctx;
    EstadoArquivo &m_arquivo;
    LogGeracao &m_log;
    const PoliticaGeracao &m_politica;
    std::function<QSqlDatabase()> m_banco;
    std::function<int()> m_registro;
    // Whether each law asked for is registered, by number, year, nature and entity: generators ask for
    // the same few laws row after row, and the law table does not change during a run.
    QHash<QString, bool> m_cadastradas;
};
