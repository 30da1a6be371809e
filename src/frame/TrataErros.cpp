#include "TrataErros.h"

#include "AppException.h"
#include "BaseDados.h"
#include "Encerramento.h"
#include "Excecoes.h"
#include "Funcoes.h"
#include "Notificador.h"
#include "TextoErro.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <functional>

namespace
{

using TitulosMensagem::ATENCAO;
const QString ERRO = QStringLiteral("Erro");

void caixa(const QString &texto, TipoMensagem tipo, const QString &titulo)
{
    // Lets the screen finish painting what the failed action left behind before the box covers it.
    notificador().processarEventos();
    notificador().mensagem(texto, tipo, titulo);
}

// Runs ler on a connection of its own to the exercise database, so that the failed save of the shared
// connection does not disturb it. Any failure (no database, a statement refused) gives false; the
// connection is closed in every case.
bool comBancoDoExercicio(const std::function<void(const QSqlDatabase &)> &ler)
{
    try {
        ConexaoPrivada conexao = abrirConexaoPrivada();
        if (!conexao.banco().isOpen())
            return false;
        ler(conexao.banco());
        return true;
    } catch (...) {
        return false;
    }
}

// The first row of a fixed statement (the query is left on it; not valid when there is no row).
void primeiraLinha(QSqlQuery &q, const QString &sql)
{
    q.setForwardOnly(true);
    if (!q.exec(sql))
        throw ErroBanco(q.lastError());
    q.next();
}

} // namespace

QString RETORNA(const QString &Msg, int I)
{
    const QString resto = TextoErro::copia(Msg, I, Msg.size());
    const qsizetype aspas = resto.indexOf(QLatin1Char('"'));
    return QStringLiteral("\n") + (aspas < 0 ? resto : resto.left(aspas + 1));
}

bool Tratar_Erro(const QString &Msg)
{
    const QString M = Upper(Msg);
    auto contem = [&M](const QString &t) { return M.contains(t); };
    bool tratado = false;

    if (contem(QStringLiteral("UNQ1_DESCON_DETALHE")) && contem(QStringLiteral("_RECEIT_DESCON_DETALHE")) &&
        contem(QStringLiteral("_DESCSUB")) && contem(QStringLiteral("_SUBORD"))) {
        QString receitaDetalhe;
        QString ctaPagDesco;
        tratado = comBancoDoExercicio([&](const QSqlDatabase &banco) {
            QSqlQuery q(banco);
            primeiraLinha(q, QStringLiteral("SELECT A.* FROM CONFIG_VORN A WHERE A.modulo = 'CONTAS' AND "
                                            "A.parametro = 'RECEITA_DETALHE' "));
            if (q.isValid())
                receitaDetalhe = q.value(QStringLiteral("VALOR")).toString().trimmed();
            primeiraLinha(q, QStringLiteral("SELECT A.* FROM CONFIG_VORN A WHERE A.modulo = 'CONTAS' AND "
                                            "A.parametro = 'CTA_PAG_DESCO' "));
            if (q.isValid())
                ctaPagDesco = q.value(QStringLiteral("VALOR")).toString().trimmed();
        });
        if (tratado && (receitaDetalhe == QLatin1String("N") || ctaPagDesco == QLatin1String("N"))) {
            caixa(QStringLiteral(
                      "Violação de Chave Única de Detalhamento ao inserir descontos de pagamento!\r\r"
                      "Conforme parametrizado, o sistema está controlando o saldo financeiro do desconto "
                      "pelo Detalhamento da Ficha de Receita. \r\rVerifique se existe Detalhamento da "
                      "Conta Corrente igual o Detalhamento da Ficha de Receita. \r\rOBS: Esta verificação "
                      "ocorre independente do Detalhamento da Conta Corrente possuir data de "
                      "encerramento. \r\rDescrição do problema: \r") +
                      Msg,
                  TipoMensagem::Aviso, ATENCAO);
        }
    }

    if (contem(QStringLiteral("DEADLOCK"))) {
        caixa(QStringLiteral(
                  "Ocorreram Problemas e o sistema será finalizado!\r\rTente novamente! Se persistir o "
                  "problema entre em contato com seu representante ou suporte técnico, informando o "
                  "problema abaixo.\r\rDescrição do problema: \r") +
                  Msg,
              TipoMensagem::Aviso, ATENCAO);
        solicitarEncerramento();
        tratado = true;
    }

    if (contem(QStringLiteral("VALOR_MENOR_ANULADO"))) {
        caixa(QStringLiteral(
                  "Atenção!!! \r\rErro de checagem! Com essa alteração o valor poderá ficar negativo "
                  "devido já existir uma anulação! \rA Operação será cancelada.\r\r Checagem: ") +
                  RETORNA(Msg, TextoErro::pos(QStringLiteral("VALOR_MENOR_ANULADO"), M)),
              TipoMensagem::Erro, ERRO);
        tratado = true;
    }

    if (contem(QStringLiteral("FK_"))) {
        caixa(QStringLiteral(
                  "Atenção!!! \r\rExistem Registros que dependem do Registro que você está tentando "
                  "alterar ou excluir...\rA Operação será cancelada.\r\r Erro de chave estrangeira: ") +
                  RETORNA(Msg, TextoErro::pos(QStringLiteral("FK_"), M)),
              TipoMensagem::Erro, ERRO);
        tratado = true;
    }

    if (contem(QStringLiteral("UNIQUE INDEX")) || contem(QStringLiteral("PK_"))) {
        caixa(QStringLiteral(
                  "Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...\r\rA Operação será "
                  "cancelada.\r") +
                  M,
              TipoMensagem::Erro, ERRO);
        tratado = true;
    }

    if (contem(QStringLiteral("MUST HAVE A VALUE"))) {
        caixa(
            QStringLiteral("Atenção!!! \r\rCampo de Preenchimento Obrigatório!!!\r\rFavor Informar um Valor"),
            TipoMensagem::Erro, ERRO);
        tratado = true;
    }

    if (contem(QStringLiteral("COLUMN UNKNOWN"))) {
        caixa(QStringLiteral("Atenção!!! \r\rCampo não encontrado na Tabela do Banco de Dados...\rEfetuar "
                             "Atualização do TOLVEX...\r\rPode ser Necessário Atualizar o Banco do Exercicio "
                             "Anterior\r\rErro Campo Não Encontrado: ") +
                  M,
              TipoMensagem::Erro, ERRO);
        tratado = true;
    }

    if (contem(QStringLiteral("OPERAçãO NãO PERMITIDA, BANCO DE DADOS BLOQUEADO!")) ||
        contem(QStringLiteral("FALHA CATASTRóFICA"))) {
        QString bloqBanco;
        QString bloqNome;
        QString bloqMsg;
        tratado = comBancoDoExercicio([&](const QSqlDatabase &banco) {
            QSqlQuery q(banco);
            primeiraLinha(q, QStringLiteral("SELECT BLOQBANCO, BLOQNOME, BLOQMSG FROM CADCLI"));
            if (!q.isValid())
                return;
            bloqBanco = q.value(0).toString();
            bloqNome = q.value(1).toString();
            bloqMsg = q.value(2).toString();
        });
        if (tratado) {
            if (bloqBanco == QLatin1String("S"))
                caixa(QStringLiteral("Atenção!!! \r\rOperação não permitida, banco de dados bloqueado para "
                                     "manutenção!\r\rA Operação será cancelada.\r\rUsuário responsável pelo "
                                     "bloqueio: ") +
                          bloqNome + QStringLiteral("\r") + QStringLiteral("Mensagem do usuário: ") +
                          bloqMsg + QStringLiteral("\r") + QStringLiteral("\r") + QStringLiteral("Erro: ") +
                          Msg,
                      TipoMensagem::Erro, ERRO);
            else
                caixa(Msg, TipoMensagem::Erro, ERRO);
        }
    }

    if (!tratado)
        caixa(QStringLiteral("Ocorreram Problemas...\r") + Msg, TipoMensagem::Erro, ERRO);
    return true;
}

void verificaAppException()
{
    instalarAppException();
}
