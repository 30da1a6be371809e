/*
 * Decides at start-up whether the program works linked to the revenue server and holds the
 * resulting connection. CARREGA_SERVIDOR_ORV reads the configuration and has
 * VERIFICA_MESMA_PREFEITURA compare the two databases over a temporary connection; a match makes
 * DataModuleCreate open a second one, which stays. m_integra is shared by these steps: it is the
 * module's answer to the outside and also tells ABRE_CONEXAO_ORV which address to use.
 */
#include "BaseDadosORV_Aplic.h"

#include "AppException.h"
#include "BaseDados.h"
#include "CaminhoDB.h"
#include "Funcoes.h"
#include "Notificador.h"
#include "ProvedorDados.h"

namespace
{

const QString ATENCAO = QStringLiteral("Atenção");
const QChar CR = QLatin1Char('\r');

} // namespace

TDmORV::TDmORV(TDM &dm, QString arquivoIni, FabricaServidor fabrica)
    : m_dm(dm), m_arquivoIni(std::move(arquivoIni)), m_fabrica(std::move(fabrica))
{
    if (!m_fabrica)
        m_fabrica = criarServidorORV;
}

TDmORV::~TDmORV()
{
    DataModuleDestroy();
}

void TDmORV::DataModuleCreate()
{
    if (CARREGA_SERVIDOR_ORV())
        ABRE_CONEXAO_ORV();
}

bool TDmORV::CARREGA_SERVIDOR_ORV()
{
    // Reading the suite INI also installs the program-wide handler (camIniUsuario).
    m_config = lerConfiguracaoORV(m_arquivoIni.isEmpty() ? arquivoIniSuite() : m_arquivoIni);
    m_integra = false;
    if (!m_config.integrado)
        return false;
    m_servidor = m_config.servidor;
    m_porta = m_config.porta;
    // Set before the check because ABRE_CONEXAO_ORV, which the check calls, would otherwise go to
    // localhost instead of the address of the INI. A mismatch takes it back.
    m_integra = true;
    if (!VERIFICA_MESMA_PREFEITURA()) {
        m_integra = false;
        return false;
    }
    return true;
}

bool TDmORV::VERIFICA_MESMA_PREFEITURA()
{
    ABRE_CONEXAO_ORV();
    // Whatever the outcome, the check's connection is closed before the answer.
    struct Fechar {
        // The destructor runs after the return expression has been evaluated, and also when the
        // comparison throws. It is declared after the connection is opened, so a failure to
        // connect does not pass through here.
        TDmORV &m;
        ~Fechar()
        {
            if (m.m_cx)
                m.m_cx->desconectar();
        }
    } fechar{*this};
    return mesmaPrefeituraORV(m_dm, *m_cx);
}

void TDmORV::ABRE_CONEXAO_ORV()
{
    // Works on a copy, so the fallback address below never enters m_config.
    ConfiguracaoORV c = m_config;
    if (!m_integra) {
        // The design values of the connection when the INI does not apply.
        c.servidor = QStringLiteral("localhost");
        c.porta = QString::number(ConfiguracaoORV::PORTA_PADRAO);
    }
    // Each opening replaces the server object of the one before: the connection kept by the module
    // is not the object the check used.
    m_cx = m_fabrica(c);
    try {
        m_cx->conectar();
    } catch (...) {
        // m_porta is filled only when the INI asks for integration; before that, the box names the
        // port just tried. The exception goes on to the caller after the box.
        mensagemConexaoORV(m_porta.isEmpty() ? c.porta : m_porta);
        throw;
    }
}

void TDmORV::DataModuleDestroy()
{
    if (m_cx)
        m_cx->desconectar();
}

void iniciarModuloORV(TDmORV &modulo)
{
    try {
        modulo.DataModuleCreate();
    } catch (...) {
        AppException(std::current_exception());
    }
}

bool mesmaPrefeituraORV(TDM &dm, ServidorORV &servidor)
{
    const TabelaMemoria cadcli =
        ProvedorDados::consultar(dm.Conexao(), QStringLiteral("select CGC,CLNT1 from cadcli"));
    const QString cgc = cadcli.vazia() ? QString() : cadcli.texto(0, QStringLiteral("CGC"));
    const QString nomeCliente = cadcli.vazia() ? QString() : cadcli.texto(0, QStringLiteral("CLNT1"));
    const TabelaMemoria empresa = servidor._CarregaEmpresa(QStringLiteral("1"));
    // A packet without the two fields is the server's error, raised like the others.
    const int campoCnpj = empresa.campoObrigatorio(QStringLiteral("CNPJ_EMP"));
    const int campoNome = empresa.campoObrigatorio(QStringLiteral("NOME_EMP"));
    // The fields were looked up before this row test, so a packet lacking a column is an error
    // even when it has no rows. With the columns present and no rows, the texts are blank.
    const QString cnpj = empresa.vazia() ? QString() : empresa.texto(0, campoCnpj);
    const QString nome = empresa.vazia() ? QString() : empresa.texto(0, campoNome);
    // Punctuation does not count: "12.345.678/0001-95" and "12345678000195" are the same CNPJ. The
    // box below shows both as they are stored.
    if (Peganumero(cgc) == Peganumero(cnpj))
        return true;
    notificador().mensagem(
        QStringLiteral("Integração CANCELADA!") + CR +
            QStringLiteral(
                "O sistema está configurado para trabalhar integrado com o ORV (Sistema de "
                "Arrecadação), no entanto o CNPJ da base da contabilidade não corresponde ao mesmo "
                "CNPJ da base do ORV. ") +
            CR + QStringLiteral("Base VORN - CNPJ:") + cgc + QLatin1Char('-') + nomeCliente + CR +
            QStringLiteral("Base ORV  - CNPJ:") + cnpj + QLatin1Char('-') + nome,
        TipoMensagem::Erro, ATENCAO);
    return false;
}

void mensagemConexaoORV(const QString &porta)
{
    notificador().mensagem(QStringLiteral("Erro ao Efetuar a Conexão com Servidor ORV!!! ") + CR +
                               QStringLiteral("VERIFIQUE NO TARVEX FOI CONFIGURADO CORRETAMENTE") + CR +
                               QStringLiteral("Possíves Problemas:") + CR +
                               QStringLiteral("1 - Servidor de Aplicação do ORV pode não estar ativo; ") +
                               CR + QStringLiteral("2 - IP ou Host Inexistente; ") + CR +
                               QStringLiteral("3 - Porta diferente do Servidor ORV;") + CR +
                               QStringLiteral("4 - Porta ") + porta +
                               QStringLiteral(" bloqueada no Firewall. "),
                           TipoMensagem::Aviso, ATENCAO);
}
