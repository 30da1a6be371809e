#pragma once

#include "TabelaMemoria.h"

#include <QString>

#include <memory>

class ArquivoIni;

// The revenue system's application server (ORV), seen from this program: connect, the two server methods
// the program calls, disconnect. Each method returns the data packet the server sent, read into a table.
// Every failure (refused connection, timeout, an error answered by the server, a packet that cannot be
// read) raises ErroAplicacao with a Portuguese message; nothing here shows anything to the user.
class ServidorORV
{
  public:
    virtual ~ServidorORV() = default;

    virtual void conectar() = 0;
    virtual bool conectado() const = 0;
    virtual void desconectar() = 0;

    // The revenue system's company (fields CNPJ_EMP and NOME_EMP, among others).
    virtual TabelaMemoria _CarregaEmpresa(const QString &Empresa) = 0;
    // Active-debt receipts of a period; the dates go as typed ("dd/mm/yyyy" or the blank "  /  /    ").
    virtual TabelaMemoria _ConsultaDividaAtivaManual(const QString &Empresa, const QString &Cadastro,
                                                     const QString &Modulo, const QString &DataRef,
                                                     const QString &MovtoINI, const QString &MovtoFIM,
                                                     const QString &tipoDivida,
                                                     const QString &tipoSituacao) = 0;
};

// Section [ORV] of the suite INI, as the link and the debt import read it.
struct ConfiguracaoORV {
    static constexpr int PORTA_PADRAO = 3063;
    static constexpr int ESPERA_PADRAO_MS = 10000;

    bool integrado = false; // [ORV] INTEGRADO is exactly "S"
    QString servidor;       // [ORV] Servidor, as written (empty when absent)
    QString porta;          // [ORV] PORTACON, as written; "3063" when absent
    // [ORV] DSAutentica: the value the revenue server expects from its clients. It is a credential: it goes
    // on the wire only, never into a message or a log.
    QString autenticacao;
    int esperaMs = ESPERA_PADRAO_MS; // bound of the connection and of each call

    // Host and port the import's own connection uses: the configured ones, "localhost" and 3063 where
    // they are missing.
    QString hostOuPadrao() const;
    QString portaOuPadrao() const;
};

// Reads [ORV] of the given INI (the suite INI in the program).
ConfiguracaoORV lerConfiguracaoORV(const ArquivoIni &ini);
ConfiguracaoORV lerConfiguracaoORV(const QString &arquivoIni);

// A server for a configuration: the network client when the link is enabled, otherwise one that refuses
// to connect (ServidorORVDesativado).
std::unique_ptr<ServidorORV> criarServidorORV(const ConfiguracaoORV &c);

// What stands for the server while [ORV] INTEGRADO is not "S": it never touches the network.
class ServidorORVDesativado : public ServidorORV
{
  public:
    void conectar() override;
    bool conectado() const override { return false; }
    void desconectar() override {}
    TabelaMemoria _CarregaEmpresa(const QString &Empresa) override;
    TabelaMemoria _ConsultaDividaAtivaManual(const QString &Empresa, const QString &Cadastro,
                                             const QString &Modulo, const QString &DataRef,
                                             const QString &MovtoINI, const QString &MovtoFIM,
                                             const QString &tipoDivida, const QString &tipoSituacao) override;
};
