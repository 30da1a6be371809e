#pragma once

#include "ServidorORV.h"

#include <QString>

#include <functional>
#include <memory>

class TDM;

// The revenue-system link's data module (TDmORV), created at start-up right after TDM and kept for the
// run. When [ORV] INTEGRADO of the suite INI is "S" it checks once that the revenue server serves the same
// municipality as the accounting database (the CNPJ compared digit by digit), then keeps a connection to
// the server open until the module ends. No other part of the program uses that connection: the debt
// import opens its own.
//
// Messages go through the notifier; exceptions (unreachable server, a server error, a database that will
// not open) leave DataModuleCreate for the caller, which hands them to the program-wide handler and goes
// on with the start-up (iniciarModuloORV does both).
class TDmORV
{
  public:
    using FabricaServidor = std::function<std::unique_ptr<ServidorORV>(const ConfiguracaoORV &)>;

    // arquivoIni empty: the suite INI (arquivoIniSuite). fabrica empty: criarServidorORV.
    explicit TDmORV(TDM &dm, QString arquivoIni = {}, FabricaServidor fabrica = {});
    ~TDmORV();
    TDmORV(const TDmORV &) = delete;
    TDmORV &operator=(const TDmORV &) = delete;

    void DataModuleCreate();
    bool CARREGA_SERVIDOR_ORV();
    bool VERIFICA_MESMA_PREFEITURA();
    void ABRE_CONEXAO_ORV();
    void DataModuleDestroy();

    bool INTEGRA_ORV() const { return m_integra; }
    const QString &ORV_SERVIDOR() const { return m_servidor; }
    const QString &ORV_PORTA() const { return m_porta; }
    // The connection kept open after a passed check (CxORV).
    bool conectado() const { return m_cx && m_cx->conectado(); }

  private:
    TDM &m_dm;
    QString m_arquivoIni;
    FabricaServidor m_fabrica;
    ConfiguracaoORV m_config;
    std::unique_ptr<ServidorORV> m_cx;
    bool m_integra = false;
    QString m_servidor, m_porta;
};

// Builds the module's start-up: DataModuleCreate with every exception handed to AppException, so that a
// link that fails never stops the program.
void iniciarModuloORV(TDmORV &modulo);

// The same-municipality check on a connected server: CADCLI's CNPJ against the revenue system's company
// ("1"), digits only. A mismatch shows the "Integração CANCELADA!" box and answers false.
bool mesmaPrefeituraORV(TDM &dm, ServidorORV &servidor);

// The box shown when the server cannot be reached, naming the port.
void mensagemConexaoORV(const QString &porta);
