#pragma once

#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "EstadoArquivo.h"
#include "IndiceChaves.h"
#include "LogGeracao.h"
#include "PoliticaGeracao.h"

#include <QHash>
#include <QString>

#include <memory>

// The key checks of what a generator is about to send: the primary key of a written dataset (duplicates
// are errors) and the foreign key of a row against the parent file already written in the same load
// folder (misses are warnings).
class VerificacaoChaves
{
  public:
    VerificacaoChaves(ContextoGeracao &ctx, EstadoArquivo &arquivo, TDMAplic2017 &dados, LogGeracao &log,
                      const PoliticaGeracao &politica)
        : m_ctx(ctx), m_arquivo(arquivo), m_dados(dados), m_log(log), m_politica(politica)
    {
    }

    // Logs one error per group of rows of the dataset that share the values of the fields of
    // VarChavePrimaria (nothing when it is empty); clears VarChavePrimaria. Always true.
    bool ValidaChavePrimaria(const TabelaMemoria &dataset);

    // Warns when the child's values (separated by "|", 1 to 10) are not found in the fields ChaveTab
    // (separated by ";") of the parent file TabelaXML + ".XML" of the load folder, or when the parent file
    // is missing. The parent is read and indexed once, and again only after the pipeline rewrites it.
    void ValidaChaveEstrangeira(const QString &TabelaXML, const QString &ChaveTab, const QString &Valores);

    // The parent file nome + ".xml" of the load folder into CdsVer2 (found without regard to case).
    void AbreXML(const QString &nome);

    // The pipeline deleted or wrote this file of the load folder: its index is stale.
    void esquecerArquivo(const QString &arquivo);
    void limpar() { m_pais.clear(); }

    // Row of the current generator's query that log entries point at.
    int registroAtual() const { return m_dados.CdsGeral.atual() + 1; }

  private:
    // What is known of one parent file of the load folder: whether it exists and its indexes by key list.
    struct Pai {
        bool existe = false;
        QHash<QString, std::shared_ptr<IndiceChaves>> indices; // by upper-case key list
    };
    Pai &pai(const QString &TabelaXML);

    ContextoGeracao &m_ctx;
    EstadoArquivo &m_arquivo;
    TDMAplic2017 &m_dados;
    LogGeracao &m_log;
    const PoliticaGeracao &m_politica;
    QHash<QString, Pai> m_pais; // by upper-case file name
};
