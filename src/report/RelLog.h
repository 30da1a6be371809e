#pragma once

#include "DescricaoRelatorio.h"
#include "Relatorio.h"
#include "TabelaMemoria.h"

#include <QDateTime>
#include <QImage>
#include <QString>

// The client data the report headers show (CADCLI and LOGO).
struct DadosCliente {
    QString nome;     // CLNT1
    QString endereco; // ENDERE
    QString cgc;      // CGC
    QImage logo;      // LOGO.LOGO
};

class TDM;

// The installation's row of CADCLI and its logo, read again.
DadosCliente lerDadosCliente(TDM &dm);

// The print of the generation log ("ARQUIVO DE LOG DA GERAÇÃO DOS ARQUIVOS"): the log's entries grouped
// by file ("Arquivo: "), then by row ("Registro:", kept together on a page), each description with its
// "Problema:" and "Solução:"; the client's data and the page number in the header, the date and time of
// printing in the footer. Groups follow the order of the entries, as the log keeps them.
class RelLog
{
  public:
    static inline const QString TITULO = QStringLiteral("ARQUIVO DE LOG DA GERAÇÃO DOS ARQUIVOS");

    RelLog(const TabelaMemoria &log, const DadosCliente &cliente,
           const QDateTime &impressao = QDateTime::currentDateTime());

    // LOG_ERROS.XML of the program's folder, read back. Throws ErroAplicacao when it is missing or cannot
    // be read.
    static TabelaMemoria lerLogErros();
    static QString caminhoLogErros();

    // Whether the log has no entry (the caller then shows "Não há registros para Imprimir!!!").
    bool vazio() const { return m_vazio; }

    const DescricaoRelatorio &descricao() const { return m_relatorio.descricao(); }
    QTextDocument *documento() { return m_relatorio.documento(); }
    int imprimir(QPagedPaintDevice *dispositivo) const { return m_relatorio.imprimir(dispositivo); }
    void exportarPdf(const QString &arquivo) const { m_relatorio.exportarPdf(arquivo); }

  private:
    static DescricaoRelatorio montar(const TabelaMemoria &log, const DadosCliente &cliente,
                                     const QDateTime &impressao);

    bool m_vazio;
    Relatorio m_relatorio;
};
