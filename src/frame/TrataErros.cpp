#include "TrataErros.h"

#include "AppException.h"
#include "BaseDados.h"
#include "Encerramento.h"
#include "Excecoes.h"
#include "Funcoes.h"
#include "Notificador.h"
#include "SistemaArquivos.h"
#include "TextoErro.h"

#include <QRegularExpression>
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

    if (!tratado) {
        // A failure the engine words only in its own terms (a privilege the user lacks, a file it could not
        // write) is said in Portuguese with what to do, the engine's text after it.
        const QString explicado = explicarFalhaBanco(Msg);
        caixa(QStringLiteral("Ocorreram Problemas...\r") + (explicado.isEmpty() ? Msg : explicado),
              TipoMensagem::Erro, ERRO);
    }
    return true;
}

namespace
{

// The engine's status lines (ErroBanco::mensagem gives one per line).
QStringList linhasDoMotor(const QString &texto)
{
    QStringList r;
    for (const QString &l : texto.split(QLatin1Char('\n')))
        if (!l.trimmed().isEmpty())
            r.append(l.trimmed());
    return r;
}

// The file an "I/O error during ..." line names.
QString arquivoDaLinha(const QStringList &linhas)
{
    static const QRegularExpression re(QStringLiteral("for file \"([^\"]*)\""));
    for (const QString &l : linhas)
        if (const QRegularExpressionMatch m = re.match(l); m.hasMatch())
            return m.captured(1);
    return QString();
}

QString emUso(const QRegularExpressionMatch &, const QStringList &linhas)
{
    return QStringLiteral("O banco de dados \"%1\" está em uso por outro programa neste computador, que o "
                          "abriu sem servidor: assim, só um programa por vez pode abri-lo.\rFeche o outro "
                          "programa (ou o outro remessa-lote) e tente novamente.")
        .arg(arquivoDaLinha(linhas));
}

QString naoEBanco(const QRegularExpressionMatch &m, const QStringList &)
{
    return QStringLiteral("O arquivo \"%1\" não é um banco de dados do sistema.").arg(m.captured(1));
}

QString vazioOuIncompleto(const QRegularExpressionMatch &, const QStringList &linhas)
{
    return QStringLiteral("O arquivo \"%1\" não é um banco de dados do sistema: está vazio ou incompleto.")
        .arg(arquivoDaLinha(linhas));
}

QString outraVersao(const QRegularExpressionMatch &m, const QStringList &)
{
    return QStringLiteral("O arquivo \"%1\" é um banco de dados de outra versão do Firebird, que este "
                          "programa não abre.")
        .arg(m.captured(1));
}

// The engine opens the file for reading only when it cannot open it for writing (its permissions, an
// immutable file, a read-only disk; as root, a file that nobody may write), and then refuses the attach:
// every run of this program writes to the database.
QString somenteLeitura(const QRegularExpressionMatch &m, const QStringList &)
{
    return QStringLiteral(
               "O arquivo \"%1\" é somente leitura ou está num disco somente leitura, e o programa "
               "precisa gravar nele.\rLibere a gravação no arquivo (ou copie-o para um disco que "
               "aceite gravação) e tente novamente.")
        .arg(m.captured(1));
}

// A database the administrator shut down (gfix -shut full, or single or multi for any user but the owner and
// SYSDBA, whom the engine still lets in to work on it) refuses every attach until it is put back online; one
// being shut down refuses them while the shutdown waits for the attachments to end.
QString desligado(const QRegularExpressionMatch &m, const QStringList &)
{
    const QString estado = m.captured(2).isEmpty() ? QStringLiteral("foi desligado")
                                                   : QStringLiteral("está sendo desligado");
    return QStringLiteral("O banco de dados \"%1\" %2 pelo administrador do banco de dados, e o programa não "
                          "pode abri-lo.\rPeça ao administrador do banco de dados que o coloque de volta em "
                          "funcionamento (gfix -online) e tente novamente.")
        .arg(m.captured(1), estado);
}

// A privilege of SQL that the program's user lacks on an object of the database (a trigger raising an
// exception the user may not use, a table, a procedure, a generator): the save stops at the first statement
// that needs it, and only the database administrator can grant it. The engine names the user only now and
// then ("Effective user is ..."); the program's user is the one of USUARIO_BD in any case.
QString semPermissao(const QRegularExpressionMatch &m, const QStringList &linhas)
{
    struct Nome {
        const char *motor;
        const char *portugues;
    };
    static const Nome PRIVILEGIOS[] = {
        {"SELECT", "leitura"},   {"INSERT", "inclusão"}, {"UPDATE", "alteração"},      {"DELETE", "exclusão"},
        {"EXECUTE", "execução"}, {"USAGE", "uso"},       {"REFERENCES", "referência"},
    };
    // The kind as the engine words it, with the article the Portuguese sentence needs.
    static const Nome TIPOS[] = {
        {"TABLE", "na tabela"},
        {"VIEW", "na visão"},
        {"PROCEDURE", "no procedimento"},
        {"FUNCTION", "na função"},
        {"PACKAGE", "no pacote"},
        {"EXCEPTION", "na exceção"},
        {"GENERATOR", "no gerador"},
        {"SEQUENCE", "no gerador"},
        {"DOMAIN", "no domínio"},
        {"CHARACTER SET", "no conjunto de caracteres"},
        {"COLLATION", "na ordenação"},
        {"ROLE", "no papel"},
        {"DATABASE", "no banco de dados"},
        {"COLUMN", "na coluna"},
    };
    const QString privilegio = m.captured(1);
    QString permissao = privilegio;
    for (const Nome &p : PRIVILEGIOS)
        if (privilegio == QLatin1String(p.motor))
            permissao += QStringLiteral(" (%1)").arg(QString::fromUtf8(p.portugues));

    static const QRegularExpression reUsuario(QStringLiteral("^Effective user is (.+)$"));
    QString usuario;
    for (const QString &l : linhas)
        if (const QRegularExpressionMatch u = reUsuario.match(l); u.hasMatch())
            usuario = u.captured(1).trimmed();

    const QString objeto = m.captured(2).trimmed();
    QString onde = QStringLiteral("no objeto \"%1\"").arg(objeto);
    QString grant = QStringLiteral("GRANT %1 ON %2").arg(privilegio, objeto);
    for (const Nome &t : TIPOS) {
        const QString tipo = QString::fromLatin1(t.motor);
        if (!objeto.startsWith(tipo + QLatin1Char(' ')))
            continue;
        const QString nome = objeto.mid(tipo.size() + 1).trimmed();
        onde = QStringLiteral("%1 \"%2\"").arg(QString::fromUtf8(t.portugues), nome);
        if (tipo == QLatin1String("TABLE") || tipo == QLatin1String("VIEW")) {
            grant = QStringLiteral("GRANT %1 ON %2").arg(privilegio, nome);
        } else if (tipo == QLatin1String("COLUMN")) {
            // "TABELA.COLUNA": the column is granted on its table.
            const qsizetype ponto = nome.lastIndexOf(QLatin1Char('.'));
            if (ponto > 0) {
                const QString tabela = nome.left(ponto);
                const QString coluna = nome.mid(ponto + 1);
                onde = QStringLiteral("na coluna \"%1\" da tabela \"%2\"").arg(coluna, tabela);
                grant = QStringLiteral("GRANT %1 (%2) ON %3").arg(privilegio, coluna, tabela);
            }
        }
        break;
    }
    grant += QStringLiteral(" TO ") + (usuario.isEmpty() ? QStringLiteral("<usuário>") : usuario);

    return QStringLiteral(
               "O banco de dados recusou a operação: o usuário%1 com que o programa entra nele (chave "
               "USUARIO_BD da seção [VORN] do arquivo VORN.INI) não tem a permissão %2 %3.\rPeça ao "
               "administrador do banco de dados que conceda essa permissão (por exemplo: %4), ou "
               "informe em USUARIO_BD um usuário que a tenha, e tente novamente.")
        .arg(usuario.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(usuario), permissao, onde, grant);
}

// An operation on a file of the database that the system refused: the system's cause is the engine's last
// line, unless that line is only the engine's own "Error while trying to ..." heading.
QString falhaDeArquivo(const QRegularExpressionMatch &m, const QStringList &linhas)
{
    const QString operacao = m.captured(1);
    const QString acao = operacao == QLatin1String("read")    ? QStringLiteral("ler")
                         : operacao == QLatin1String("write") ? QStringLiteral("gravar")
                                                              : QStringLiteral("abrir");
    QString texto =
        QStringLiteral("O banco de dados não conseguiu %1 o arquivo \"%2\"").arg(acao, m.captured(2));
    const QString ultima = linhas.size() > 1 ? linhas.last() : QString();
    if (!ultima.isEmpty() && !ultima.startsWith(QLatin1String("Error while trying to")))
        texto += QStringLiteral(": ") + SistemaArquivos::motivoFalha(ultima);
    return texto + QLatin1Char('.');
}

// The failures the engine words only in its own terms, first match wins: the pattern is looked for in
// every status line.
struct FalhaMotor {
    const char *padrao;
    QString (*explicar)(const QRegularExpressionMatch &, const QStringList &);
};
const FalhaMotor FALHAS_MOTOR[] = {
    {"^Database already opened with engine instance, incompatible with current", emUso},
    {"^file (.*) is not a valid database$", naoEBanco},
    {"^File size is less than expected", vazioOuIncompleto},
    {"^unsupported on-disk structure for file (.*); found", outraVersao},
    // The attach's own refusal is about the file; the same words with any other privilege or object are about
    // the rights of SQL the next row tells.
    {"^no permission for read-write access to database (.*)$", somenteLeitura},
    {"^no permission for (\\S+) access to (.+)$", semPermissao},
    {"^I/O error during \"([^\"]*)\" operation for file \"([^\"]*)\"", falhaDeArquivo},
    {"^database (.*) shutdown( in progress)?$", desligado},
};

} // namespace

QString causaFalhaBanco(const QString &textoDoBanco)
{
    const QStringList linhas = linhasDoMotor(textoDoBanco);
    for (const FalhaMotor &f : FALHAS_MOTOR) {
        const QRegularExpression re(QString::fromLatin1(f.padrao));
        for (const QString &l : linhas)
            if (const QRegularExpressionMatch m = re.match(l); m.hasMatch())
                return f.explicar(m, linhas);
    }
    return QString();
}

namespace
{
const QString DETALHE_DO_MOTOR = QStringLiteral("\r\rMensagem do banco de dados:\r");
}

QString explicarFalhaBanco(const QString &textoDoBanco)
{
    // A text explained already (the attach's error, as abrirBanco words it, reaching the program's handler)
    // still holds the engine's lines after its heading: explained again, it would say its cause twice.
    if (textoDoBanco.contains(DETALHE_DO_MOTOR))
        return QString();
    const QString causa = causaFalhaBanco(textoDoBanco);
    if (causa.isEmpty())
        return causa;
    return causa + DETALHE_DO_MOTOR + textoDoBanco.trimmed();
}

bool conflitoDeGravacao(long codigoIsc)
{
    // deadlock, lock conflict, update conflict, lock time-out
    return codigoIsc == 335544336 || codigoIsc == 335544345 || codigoIsc == 335544451 ||
           codigoIsc == 335544510;
}

RecusaGravacao recusaGravacao(const ErroBanco &e)
{
    // A conflict is said by the way out itself (the row in use at another station); the engine's words
    // add only the number of the other transaction.
    if (conflitoDeGravacao(e.codigoIsc()))
        return {QString(), true};
    const QString motor = linhasDoMotor(e.mensagem()).join(QStringLiteral(" - "));
    const QString causa = causaFalhaBanco(e.mensagem());
    return {causa.isEmpty() ? motor : causa + QStringLiteral(" (") + motor + QLatin1Char(')'), false};
}

void verificaAppException()
{
    instalarAppException();
}
