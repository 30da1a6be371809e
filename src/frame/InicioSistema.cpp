#include "InicioSistema.h"

#include "BaseDados.h"
#include "Encerramento.h"
#include "Excecoes.h"
#include "Funcoes.h"
#include "FuncoesSQL.h"
#include "Notificador.h"
#include "PacoteDados.h"
#include "PastaReferencia.h"
#include "SistemaArquivos.h"
#include "VigiaSinaisTermino.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlQuery>

QString AnoAtu;

int anoExercicio()
{
    bool ok = false;
    const int ano = AnoAtu.trimmed().toInt(&ok);
    if (!ok)
        throw ErroConversao(QStringLiteral("'%1' não é um valor inteiro válido").arg(AnoAtu));
    return ano;
}

namespace
{

using TitulosMensagem::ATENCAO;

// The value of a field of the first row as text; a table without rows gives an empty text, as a field of
// an empty dataset reads. A missing field throws.
QString textoPrimeiraLinha(const TabelaMemoria &t, const QString &campo)
{
    const int i = t.campoObrigatorio(campo);
    return t.vazia() ? QString() : t.texto(0, i);
}

// A whole number that must fit 32 bits, as the version gates compare them; anything else is a conversion
// error (which the gates treat as an unreadable file).
int inteiro32(const QString &texto)
{
    bool ok = false;
    const int n = texto.toInt(&ok);
    if (!ok)
        throw ErroConversao(QStringLiteral("'%1' não é um valor inteiro válido").arg(texto));
    return n;
}

void aviso(const QString &texto)
{
    notificador().mensagem(texto, TipoMensagem::Aviso, ATENCAO);
}

} // namespace

bool modoDesenvolvedor(const QStringList &argumentos)
{
    return argumentos.value(1) == QLatin1String("design");
}

InicioSistema::InicioSistema(TDM &dm, JanelaInicio &janela) : m_dm(dm), m_janela(janela)
{
    if (QCoreApplication::instance())
        m_executavel = QCoreApplication::applicationFilePath();
}

QString InicioSistema::tituloJanela(const QDateTime &atualizacao, const QString &versao)
{
    QString quando;
    if (atualizacao.isValid()) {
        quando = atualizacao.date().toString(QStringLiteral("dd/MM/yyyy"));
        // A date and time written as text has no time part at exactly midnight.
        if (atualizacao.time() != QTime(0, 0))
            quando += QLatin1Char(' ') + atualizacao.time().toString(QStringLiteral("HH:mm:ss"));
    } else {
        quando = QStringLiteral("(data não disponível)");
    }
    return QStringLiteral("VORN 8.0 - MÓDULO TCE/MT - Atualizado dia ") + quando +
           QStringLiteral(" - Versão: ") + versao;
}

void InicioSistema::FormShow()
{
    // The connection. A failure is told and the program is asked to end, but the start-up goes on:
    //    the CADCLI read below tries again, and its error (if any) leaves FormShow.
    try {
        m_dm.conectar();
    } catch (...) {
        notificador().mensagem(
            QStringLiteral("Erro ao Conectar com a Base de Dados!\rO Módulo será Finalizado!!"),
            TipoMensagem::Erro, QStringLiteral("Erro"));
        solicitarEncerramento(1);
    }

    // The installation row and the exercise.
    m_dm.CdsCliente.fechar();
    m_dm.CdsCliente.abrir();
    AnoAtu = textoPrimeiraLinha(m_dm.CdsCliente.tabela(), QStringLiteral("MEXER"));

    // Caption.
    QDateTime atualizacao;
    if (!m_executavel.isEmpty()) {
        const QFileInfo info(m_executavel);
        if (info.isFile())
            atualizacao = info.lastModified();
    }
    QString titulo = tituloJanela(atualizacao, GetBuildInfo());
    m_janela.definirTitulo(titulo);

    // Status bar and group bar.
    m_janela.definirExercicio(QStringLiteral("Ex: ") + AnoAtu);
    m_janela.definirNomeCliente(textoPrimeiraLinha(m_dm.CdsCliente.tabela(), QStringLiteral("CLNT1")));
    m_janela.fecharGrupos();

    // Reference folder.
    m_pastaReferencia = VerSeTemProgAplic();
    titulo += QStringLiteral(" Preluda: ") + m_pastaReferencia;
    m_janela.definirTitulo(titulo);

    // PRELUDA8 and the reference tables.
    if (!portoesDeVersao())
        return;

    // The database structure.
    verificarTolvex();

    // Adjustments, also after a failed gate.
    FazAjuste();
}

bool InicioSistema::portoesDeVersao()
{
    using namespace SistemaArquivos;
    const QString minima = QString::number(VERSAO_MINIMA_PRELUDA);
    try {
        const QString preluda = juntar(pastaPrograma(), QStringLiteral("preluda8.exe"));
        if (!existeArquivo(preluda)) {
            notificador().mensagem(
                QStringLiteral("Arquivo \"PRELUDA8\" não foi encontrado.\r\rAtualize seu sistema."),
                TipoMensagem::Personalizada);
            m_janela.fecharJanelaPrincipal();
        }

        // The four numbers of the installer's version written one after the other, compared as a number:
        // 8.0.0.192 gives 800192 and passes.
        const QString versao = GetFileVersion(caminhoReal(preluda));
        const int v = inteiro32(versao);
        if (v < VERSAO_MINIMA_PRELUDA) {
            aviso(QStringLiteral("Arquivo \"PRELUDA8\" esta desatualizado.\r\rVersão Preluda : ") + versao +
                  QStringLiteral("\r") + QStringLiteral("Versão Aceita..: ") + minima +
                  QStringLiteral(" (ou superior)") + QStringLiteral("\r\r") +
                  QStringLiteral("Atualize-o e volte a abrir este Módulo!") + QStringLiteral("\r\r") +
                  QStringLiteral("Local Configurado: \"") + m_pastaReferencia + QStringLiteral("\""));
            m_janela.fecharJanelaPrincipal();
        } else if (!Empty(m_pastaReferencia)) {
            const QString arquivoVersao = juntar(m_pastaReferencia, QStringLiteral("VERSAO.XML"));
            if (!existeArquivo(arquivoVersao)) {
                perguntarConfiguracao(
                    QStringLiteral("Não foi encontrado os arquivos XML Padrão para leitura."));
                return false;
            }
            m_dm.CdsVersao = lerPacote(caminhoReal(arquivoVersao));
            m_dm.CdsVersao.nome = QStringLiteral("CdsVersao");
            const QString versaoXml = textoPrimeiraLinha(m_dm.CdsVersao, QStringLiteral("VERSAO"));
            const int w = inteiro32(StrZero1(versaoXml, 16));
            if (w < VERSAO_MINIMA_PRELUDA) {
                aviso(QStringLiteral("É Necessário Executar o \"PRELUDA8\" para que os novos arquivos sejam "
                                     "disponibilizados.\r\rVersão Preluda : ") +
                      versaoXml + QStringLiteral("\r") + QStringLiteral("Versão Aceita..: ") + minima +
                      QStringLiteral(" (ou superior)") + QStringLiteral("\r\r") +
                      QStringLiteral("Execute-o e volte a abrir este Módulo!") + QStringLiteral("\r\r") +
                      QStringLiteral("Local Configurado: \"") + m_pastaReferencia + QStringLiteral("\""));
                m_janela.fecharJanelaPrincipal();
            }
        }
    } catch (...) {
        perguntarConfiguracao(QStringLiteral("Erro ao fazer a leitura do arquivo XML. "));
        return false;
    }
    return true;
}

void InicioSistema::perguntarConfiguracao(const QString &inicio)
{
    const QString texto =
        inicio +
        QStringLiteral("\rDeseja abrir as configurações para ajustar o caminho?\r\rLocal Configurado: \"") +
        m_pastaReferencia + QStringLiteral("\"") + QStringLiteral("\r") +
        QStringLiteral("Obs.: Necessário que o caminho destes XMLs seja na pasta \"TOLVEX/MT\" do sistema");
    const Botao resposta =
        notificador().pergunta(texto, TipoMensagem::Aviso, {Botao::Sim, Botao::Nao}, ATENCAO,
                               {QStringLiteral("&Sim"), QStringLiteral("&Não")}, Botao::Sim);
    if (resposta == Botao::Sim)
        m_janela.abrirConfiguracaoGeral();
    solicitarEncerramento();
}

void InicioSistema::verificarTolvex()
{
    QSqlQuery &q = m_dm.QrAtualiza();
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT * FROM VERSAO")))
        throw ErroBanco(q.lastError());
    // An empty table reads as script 0.
    const int nroScript = q.next() ? q.value(QStringLiteral("NROSCRIPT")).toInt() : 0;
    q.finish();
    if (nroScript < VERSAO_MINIMA_TOLVEX) {
        aviso(QStringLiteral("A Tabela de Definições (TOLVEX) está desatualizada!!!\r\rVersão Tolvex : ") +
              QString::number(nroScript) + QStringLiteral("\r") + QStringLiteral("Versão Aceita..: ") +
              QString::number(VERSAO_MINIMA_TOLVEX) + QStringLiteral(" (ou superior)") +
              QStringLiteral("\r\r") +
              QStringLiteral(
                  "Entre no Módulo Principal > Menu Atualização e efetue a atualização do mesmo!!!"));
        m_janela.fecharJanelaPrincipal();
    }
}

namespace
{

// The width of TCEMT_DOCDiversos.TIPO as the database declares it; 0 when it cannot be read.
int larguraTipoDocumentos(TDM &dm)
{
    QSqlQuery q(dm.Conexao());
    q.setForwardOnly(true);
    if (!q.exec(
            QStringLiteral("SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON "
                           "F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME = "
                           "'TCEMT_DOCDIVERSOS' AND RF.RDB$FIELD_NAME = 'TIPO'")) ||
        !q.next())
        return 0;
    return q.value(0).toInt();
}

} // namespace

AjusteBanco ajustarBancoNaAbertura(TDM &dm, const std::optional<QString> &pastaReferencia)
{
    return ajustarBancoNaAbertura(dm, &VigiaSinaisTermino::paradaSolicitada, pastaReferencia);
}

AjusteBanco ajustarBancoNaAbertura(TDM &dm, const std::function<bool()> &interromper,
                                   const std::optional<QString> &pastaReferencia)
{
    AjusteBanco resultado = dm.VerificaNivelCODRE(interromper, pastaReferencia);
    if (resultado.fim == AjusteBanco::Fim::Interrompido)
        return resultado;
    // Once the revenue table's repair is committed, a stop is no longer "nothing kept": the one statement
    // left runs and the caller sees the stop afterwards. Its failure does not stop the start-up; whether the
    // column holds its 50 characters is then read, so that the caller says truly what was kept (a stop that
    // cancels the statement, another station that holds the table).
    resultado.tipoAlargado =
        ExecutaSQL(QStringLiteral("ALTER TABLE TCEMT_DOCDiversos ALTER TIPO TYPE VARCHAR(50);")) ||
        larguraTipoDocumentos(dm) >= 50;
    return resultado;
}

void InicioSistema::FazAjuste()
{
    ajustarBancoNaAbertura(m_dm);
}
