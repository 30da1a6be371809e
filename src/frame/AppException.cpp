/*
 * Turns an exception into a message for the user in Portuguese, shown as a box or handed back as
 * text. The exception is sorted by type first; a database error with an ISC code is then worded by
 * its number, and most other errors by phrases found in their message, from which the field, table
 * and value names are cut. The wording goes out through informar, which shows a box or, while
 * textoDaExcecao is collecting on that thread, appends to its string. Words that tell of a lost
 * connection also reopen the shared connection afterwards. tratarExcecaoNaoTratada takes this path
 * only once instalarAppException has run.
 */
#include "AppException.h"

#include "AvisoAplicacao.h"
#include "BaseDados.h"
#include "ErroAplicacao.h"
#include "Excecoes.h"
#include "Funcoes.h"
#include "Notificador.h"
#include "TextoErro.h"
#include "TrataErros.h"

#include <utility>

// The extern declarations in the header give these two constants external linkage. A const at
// namespace scope without them would be private to this source file, and other users of the names
// would fail to link.
const QString SITE_SUPORTE = QStringLiteral("o site do fornecedor do sistema");
// Ends with its own full stop because it closes the corruption message of textoDoCodigo; a use in
// the middle of a sentence would need it removed.
const QString CONTATO_SUPORTE = QStringLiteral("o suporte técnico do sistema.");

namespace
{

using TitulosMensagem::ATENCAO;
// Box title for a missing table, a missing field or a changed field type, the cases the user is
// told to solve by updating the database structure. The other boxes keep ATENCAO.
const QString ERRO_ESTRUTURA = QStringLiteral("ERRO DE ESTRUTURA");

// Empty means the default, reconectarConexaoCompartilhada, which does nothing while no data module
// exists. Shared by the whole process, unlike g_texto, which is separate for each thread.
std::function<void()> g_reconectar;
// Consulted only by tratarExcecaoNaoTratada and the install functions. A direct call of
// AppException or textoDaExcecao words the error in full whatever its value.
bool g_instalado = false;
// Where textoDaExcecao collects what would be shown; null when the boxes are shown.
thread_local QString *g_texto = nullptr;

// The single way out for the rules' wording. A rule that called the notifier directly would open a
// box even when textoDaExcecao asked only for the text.
void informar(const QString &texto, const QString &titulo = ATENCAO,
              TipoMensagem tipo = TipoMensagem::Informacao)
{
    // While collecting, title and box type are dropped and only the words are kept. The separator
    // goes in before the second and later texts, so the result neither starts nor ends with a
    // blank line.
    if (g_texto) {
        if (!g_texto->isEmpty())
            *g_texto += QStringLiteral("\r\r");
        *g_texto += texto;
        return;
    }
    notificador().mensagem(texto, tipo, titulo);
}

void reconectar()
{
    if (g_reconectar)
        g_reconectar();
    else
        reconectarConexaoCompartilhada();
}

// After a connection failure the shared connection is closed and opened again; a failure of that is
// left for the user's next action to report.
void reconectarSemFalhar()
{
    if (g_texto)
        return; // only the words are asked for
    try {
        // The default path goes to TDM::reconectar, which rolls back a transaction still open in
        // the module before closing, so unsaved work is lost here. If the new attach throws, the
        // connection stays closed and TDM::Conexao tries to open it again at its next call, which
        // is where the user meets the error.
        reconectar();
    } catch (...) {
    }
}

// Name of the field in "Field 'NOME' ...": after "Field" and a blank, from the character after the
// quote up to the next quote.
QString campoEntreAspas(const QString &msg)
{
    // Positions of TextoErro count from 1. In "CdsCliente: Field 'NOME' not found", "Field" is at
    // 13; its five letters, the blank and the quote make 7, so the name starts at 20. Both callers
    // have already checked that "Field" is in the message.
    const int p = TextoErro::pos(QStringLiteral("Field"), msg);
    const int inicio = p + 7;
    QString resto = TextoErro::copia(msg, inicio, msg.size());
    const int aspa = resto.indexOf(QLatin1Char('\''));
    // Without a closing quote everything up to the end of the message is taken as the name, so the
    // user still sees something.
    return aspa < 0 ? resto : resto.left(aspa);
}

QString nomeCampoFaixa(const QString &campo)
{
    if (campo == QLatin1String("PercConsumo"))
        return QStringLiteral("Percentual de Consumo");
    if (campo == QLatin1String("PercPerda"))
        return QStringLiteral("Percentual da Perda");
    // Other fields are named to the user as the database names them.
    return campo;
}

// "150 is not a valid value for field 'PercConsumo'. The allowed range is 0 to 100"
QString mensagemFaixa(const QString &msg)
{
    const QString frase = QStringLiteral("is not a valid value for field");
    const QString faixa = QStringLiteral("The allowed range is");
    // With the message above, the phrase is found at 5 and the range's words at 51. The value is
    // the text before the phrase, "150 ", trimmed to "150".
    const int pFrase = TextoErro::pos(frase, msg);
    const int pFaixa = TextoErro::pos(faixa, msg);
    const QString valor = TextoErro::copia(msg, 1, pFrase - 1).trimmed();
    // The 2 skips the blank and the opening quote: 5 + 30 + 2 = 37, the "P" of PercConsumo. The 4
    // in the next line steps back over the quote, full stop and blank before "The", so the length
    // is 51 - 4 - 37 + 1 = 11, exactly the name.
    const int inicioCampo = pFrase + frase.size() + 2;
    const QString campo = TextoErro::copia(msg, inicioCampo, pFaixa - 4 - inicioCampo + 1).trimmed();
    // The "to" of the range is searched after the range's words: a field name such as "PercCusto"
    // holds a "to" of its own.
    const int inicioMinimo = pFaixa > 0 ? pFaixa + faixa.size() : 1;
    // Here the search starts at 51 + 20 = 71 and finds "to" at 74. The minimum is what lies
    // between, trimmed to "0", and the maximum is what follows the two letters, "100". Without a
    // "to" the maximum is left empty.
    const int pTo = TextoErro::pos(QStringLiteral("to"), msg, inicioMinimo);
    const QString minimo = TextoErro::copia(msg, inicioMinimo, pTo - inicioMinimo).trimmed();
    const QString maximo = pTo > 0 ? TextoErro::copia(msg, pTo + 2, msg.size()).trimmed() : QString();
    return QStringLiteral("O Valor Informado de: <") + valor +
           QStringLiteral("%> é Inválido!!  O Valor do Campo  <") + nomeCampoFaixa(campo) +
           QStringLiteral(">  deve estar entre  <") + minimo + QStringLiteral(">  e  <") + maximo +
           QStringLiteral("%>");
}

// Gives the user's wording for an ISC code. Some cases append the engine's message because it
// holds details the fixed text lacks, such as a server name; their text must therefore end ready
// to be continued.
QString textoDoCodigo(long codigo, const QString &msg)
{
    switch (codigo) {
    case 335544321:
        return QStringLiteral("Expressão numérica inválida ou string truncada. Contate Suporte");
    case 335544324:
        return QStringLiteral("Endereço inválido para o Banco de dados. Conexão não está Ativa") + msg;
    case 335544346:
        return QStringLiteral("Tabelas de Sistema Corrompidas");
    case 335544363:
        return QStringLiteral("Operação inválida. Transação inválida ou Nula. Reinicie o Computador ");
    case 335544375:
        return QStringLiteral(
            "O Serviço do Interbase está desligado.\rCausas prováveis:\r(*) O Interbase Server não foi "
            "instalado\r(*) O Interbase Server foi desinstalado do Servidor\r(*) O Serviço do "
            "Interbase Server não está sendo ativado na inicalização do Windows\rdigite "
            "CTRL+ALT+DEL Verifique se o serviço INTERBASE SERVER está ativo");
    case 335544402:
    case 335544415:
        return QStringLiteral("Internal ERROR. ") + msg;
    case 335544404:
        return QStringLiteral(
                   "Foi detecado corrupção no Banco de Dados.\r Anote o módulo que está operando e "
                   "contate ") +
               CONTATO_SUPORTE;
    case 335544451:
        return QStringLiteral(
            "A atualização atual conflita com outro processo na rede\rO Registro pode estar sendo "
            "atualizado por outro Usuário");
    case 335544466:
        return QStringLiteral(
            "Este registro não pode ser excluído porque\rExistem outros que dependem dele e que não "
            "foram excluídos");
    case 335544472:
        return QStringLiteral(
                   "Você não tem Acesso ao Banco de Dados. Erro de Acesso, contate o Administrador") +
               msg;
    case 335544517:
        return QStringLiteral("Exceção encontrata no banco de dados. ") + msg;
    case 335544531:
        return QStringLiteral("Voce não pode entrar com um Registro NULO.");
    case 335544665:
        return QStringLiteral("Chave Primária já existente. Regitro não pode ser duplicado");
    case 335544676:
        return QStringLiteral("Falta de Memória no Servidor Interbase");
    case 335544706:
        return QStringLiteral("O Nome do Servidor não foi Encontrado ") + msg;
    case 335544721:
        return QStringLiteral("O servidor de rede selecionado no SetupServer não foi encontrado ") + msg;
    case 335544722:
        return QStringLiteral("Erro na Conexão de Rede Local ") + msg;
    case 335544726:
        return QStringLiteral("Erro Lendo dados da Conexão. Contate o Adminstrador da Rede");
    case 335544741:
        return QStringLiteral(
            "Base de Dados está fora do ar. Favor entrar\rem contato com o responsável pela rede na "
            "\rlocalidade selecionada ou tente mais tarde.");
    case 335544751:
        return QStringLiteral("O Protocolo de Rede informado na Conexão com o servidor Interbase é Inválido");
    case 335544753:
        return QStringLiteral("Usuário Já Existente no Interbase");
    case 335544754:
        return QStringLiteral("Erro Adicionando Usuário");
    case 335544755:
        return QStringLiteral("Erro Modificando dados do Usuário");
    case 335544756:
        return QStringLiteral("Erro deletando Usuário do Servidor Interbase");
    default:
        // The empty string is the signal for "code not known", on which TrataErroIB falls back to
        // the general rules. A case added above must not return an empty text, or its code would
        // count as unknown.
        return QString();
    }
}

// The bare message, without any translation or advice. The program's own exceptions are asked for
// their mensagem(); whatever else arrives has its what() read as UTF-8.
QString mensagemDe(const std::exception &E)
{
    if (auto *e = dynamic_cast<const ErroAplicacao *>(&E))
        return e->mensagem();
    if (auto *e = dynamic_cast<const ErroBanco *>(&E))
        return e->mensagem();
    if (auto *e = dynamic_cast<const ErroConjuntoDados *>(&E))
        return e->mensagem();
    if (auto *e = dynamic_cast<const ErroConversao *>(&E))
        return e->mensagem();
    if (auto *e = dynamic_cast<const ErroInterno *>(&E))
        return e->mensagem();
    return QString::fromUtf8(E.what());
}

// The first matching kind ends the work, so the order of the tests matters for an exception that
// fits more than one. It may throw while showing; its callers, AppException and textoDaExcecao,
// hold that back.
void appException(const std::exception &E)
{
    if (auto *e = dynamic_cast<const AvisoAplicacao *>(&E)) {
        // A notice is shown in its own words, without the "O seguinte erro ocorreu" that the
        // general rules put before a message they do not recognise.
        informar(e->mensagem());
        return;
    }
    // A database error without an ISC code has nothing to look up, so it passes on to the later
    // tests and is worded from its message by the general rules.
    if (auto *e = dynamic_cast<const ErroBanco *>(&E); e && e->codigoIsc() != 0) {
        TrataErroIB(*e);
        return;
    }
    if (auto *e = dynamic_cast<const ErroConjuntoDados *>(&E)) {
        tratarErroConjuntoDados(e->mensagem());
        return;
    }
    if (auto *e = dynamic_cast<const ErroConversao *>(&E)) {
        informar(
            QStringLiteral("Data ou Número Inválido.\r Verifique se os dados digitados estão dentro da faixa "
                           "permitida! O seguinte Erro Ocorreu: ") +
            e->mensagem());
        return;
    }
    if (auto *e = dynamic_cast<const ErroInterno *>(&E)) {
        informar(QStringLiteral(
                     "Erro de violação de compartilhamento de Memória.\rErro interno da aplicação.Anote o "
                     "módulo que você está operando\r e contate seu representante...\r\r") +
                 e->mensagem());
        return;
    }
    tratarErroGeral(mensagemDe(E));
}

} // namespace

// The rules are tried from top to bottom and the first that fits wins. Some demand the whole
// message, others only a phrase in it; a new rule with a wide phrase must come after the narrower
// ones it would otherwise hide.
void tratarErroConjuntoDados(const QString &msg)
{
    using TextoErro::copia;
    using TextoErro::pos;
    const QString up = Upper(msg);
    auto contem = [&msg](const char *t) { return msg.contains(QLatin1String(t)); };

    // "Field" is sought in its exact case and the rest in the upper-case copy, so the engine may
    // vary the case of "not found". This test also ensures that the indexOf below finds "Field".
    if (contem("Field") && up.contains(QLatin1String("NOT FOUND"))) {
        // "CdsCliente: Field 'X' not found": the dataset is the text before "Field" less ": ".
        const QString antes = msg.left(msg.indexOf(QLatin1String("Field")));
        // "CdsCliente: " has 12 characters, and dropping the colon and blank leaves the 10 of the
        // name. A message that starts with "Field" has no dataset before it, and the name stays
        // empty.
        const QString tabela = antes.size() >= 2 ? antes.left(antes.size() - 2) : QString();
        informar(
            QStringLiteral("O Campo \"") + campoEntreAspas(msg) +
                QStringLiteral("\" não foi encontrado na tabela ") + tabela + QStringLiteral("!! ") +
                QStringLiteral("\r") + QStringLiteral("Atualize a estrutura dos arquivos!!!") +
                QStringLiteral("\r") +
                QStringLiteral("Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de "
                               "Dados\" !!!") +
                QStringLiteral("\r") + QStringLiteral("\r") +
                QStringLiteral(
                    "Caso a atualização não resolver o problema, atualize a \"Definição das "
                    "tabelas\"-\"TOLVEX\" pelo \"ATUALIZADOR AUTOMÁTICO\" ou pela internet no site \"") +
                SITE_SUPORTE + QStringLiteral("\" - \"Downloads\"."),
            ERRO_ESTRUTURA);
    } else if (contem("Field") && up.contains(QLatin1String("IS NOT OF THE EXPECTED TYPE"))) {
        informar(
            QStringLiteral("O Tipo do Campo \"") + campoEntreAspas(msg) +
                QStringLiteral("\" foi modificado !!  ") + QStringLiteral("\r") +
                QStringLiteral("Atualize a estrutura dos arquivos!!!") + QStringLiteral("\r") +
                QStringLiteral("Entre no \"Módulo Principal\"- Menu \"Utilitarios\"-\"Correção da Base de "
                               "Dados\" - \"Correção da Estrutura\"!!!") +
                QStringLiteral("\r") + QStringLiteral("\r") +
                QStringLiteral("Caso a atualização não resolver o problema, atualize a \"Definição das "
                               "tabelas\" pela internet no site \"") +
                SITE_SUPORTE + QStringLiteral("\" - \"Downloads\"."),
            ERRO_ESTRUTURA);
    } else if (msg == QLatin1String("Key violation")) {
        // Only the bare words come here, as a warning box. A key violation with more text around
        // it is caught further down, where the whole message is appended to keep its detail.
        informar(QStringLiteral("Não foi possível inserir este Registro. Violação de Chave!!"), ATENCAO,
                 TipoMensagem::Aviso);
    } else if (msg == QLatin1String("Master has detail records. Cannot delete or modify.")) {
        informar(QStringLiteral("Não é possivel deletar este registro.\rEstá sendo utilizado em outro(s) "
                                "cadastro(s).\r\rVerifique e tente novamente..."));
    } else if (contem("a valid date")) {
        informar(QStringLiteral("Data inválida, favor redigitá-la."));
    } else if (contem("must have a value")) {
        const int p = pos(QStringLiteral("must have a value"), msg);
        // Assumes the message begins with "Field ", so position 7 is the opening quote. For "Field
        // 'NOME' must have a value" p is 14 and the length 14 - 2 - 7 + 1 = 6, which gives 'NOME'
        // with its quotes.
        informar(QStringLiteral("O Campo ") + copia(msg, 7, p - 2 - 7 + 1) +
                 QStringLiteral(" deve ser preenchido!!"));
    } else if (contem("Record locked by another user")) {
        informar(QStringLiteral(
            "Acesso ao registro foi negado.\r\rO mesmo esta em uso por outro usuário.\r\rVerifique, "
            "ou tente mais tarde."));
    } else if (msg == QLatin1String("Record/Key deleted")) {
        informar(QStringLiteral("Este registro foi excluído por outro usuário!!"));
    } else if (contem("Field value required")) {
        const int p = pos(QStringLiteral("Field:"), msg);
        informar(QStringLiteral("O Campo ") + copia(msg, p + 7, p + 27) +
                 QStringLiteral(" deve ser preenchido!!"));
    } else if (msg == QLatin1String("Cannot perform this operation on a closed dataset")) {
        informar(QStringLiteral("Um Arquivo utilizado por esta janela não está Aberto!!"));
    } else if (contem("There is no default printer currently selected")) {
        informar(QStringLiteral("ATENÇÃO! Não existe impressora instala ou definida como padrão."));
    } else if (contem("Table does not exist")) {
        const int p = pos(QStringLiteral("File:"), msg);
        // The 6 covers the five characters of "File:" and the blank after it; the rest of the
        // message is taken as the file name.
        informar(QStringLiteral("O Arquivo não existe. -> ") + copia(msg, p + 6, msg.size()));
    } else if (contem("Dataset not in edit or insert mode")) {
        informar(QStringLiteral("O Arquivo não está em modo edição ou inserção!!"));
    } else if (contem("Cannot focus a disable")) {
        informar(QStringLiteral("Não é possível focar uma janela invisível ou inexistente!!"));
    } else if (contem("empty dataset")) {
        informar(QStringLiteral("Operação inválida em uma tabela vazia!!"));
    } else if (contem("Circular datalinks are not")) {
        informar(QStringLiteral("Ocorreu um Circular Datalink!!"));
    } else if (contem("is not a valid floating point")) {
        informar(QStringLiteral("Número inválido favor redigitá-lo!"));
    } else if (contem("Key violation")) {
        informar(QStringLiteral("Violação de chave primária! Código já existe! Verifique! \r") + msg);
    } else if (contem("Invalid input value.")) {
        informar(QStringLiteral(
            "Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para retornar o "
            "conteúdo anterior"));
    } else if (contem("is not a valid value for field")) {
        informar(mensagemFaixa(msg));
    } else if (up.contains(QLatin1String("UNABLE TO COMPLETE"))) {
        informar(QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!") + msg);
        // Called after the message, so the user learns of the failure before the wait that a new
        // attach may bring.
        reconectarSemFalhar();
    } else if (!msg.isEmpty()) {
        // A message no rule knows is shown as it came. An empty one shows no box at all.
        informar(msg);
    }
}

void tratarErroGeral(const QString &msg)
{
    // The phrases are sought in the upper-case copy but the names are cut from msg, which keeps
    // their original case. This holds only as long as Upper leaves every character at its
    // position.
    const QString up = Upper(msg);
    // "Table unknown" has 13 characters and the line break after it one more, hence the 14 added
    // below.
    const int pTabela = up.indexOf(QLatin1String("TABLE UNKNOWN"));
    if (pTabela >= 0) {
        // The name is the line after "Table unknown" (counted from those words, which may come after the
        // engine's "Dynamic SQL Error" lines).
        const QString tabela = TextoErro::ateFimDaLinha(msg, pTabela + 14);
        informar(
            QStringLiteral("A Tabela \"") + tabela +
                QStringLiteral("\" não foi encontrada no banco de dados !! ") + QStringLiteral("\r") +
                QStringLiteral("Atualize a estrutura dos arquivos!!!") + QStringLiteral("\r") +
                QStringLiteral("Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de "
                               "Dados\" !!!") +
                QStringLiteral("\r") + QStringLiteral("\r") +
                QStringLiteral(
                    "Caso a atualização não resolver o problema, atualize a \"Definição das "
                    "tabelas\"-\"TOLVEX\" pelo atualizador automático ou pela internet no site \"") +
                SITE_SUPORTE + QStringLiteral("\" - \"Downloads\". "),
            ERRO_ESTRUTURA);
    } else if (up.contains(QLatin1String("COLUMN UNKNOWN"))) {
        // The same reckoning from the second word alone: 7 letters of "unknown" and the line break
        // make 8.
        const int p = up.indexOf(QLatin1String("UNKNOWN"));
        const QString coluna = TextoErro::ateFimDaLinha(msg, p + 8).left(19999);
        informar(
            QStringLiteral("O Campo \"") + coluna + QStringLiteral("\" não foi encontrado na tabela !! ") +
                QStringLiteral("\r") + QStringLiteral("Atualize a estrutura dos arquivos!!!") +
                QStringLiteral("\r") +
                QStringLiteral("Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de "
                               "Dados\" !!!") +
                QStringLiteral("\r") + QStringLiteral("\r") +
                QStringLiteral("Caso a atualização não resolver o problema, atualize a \"Definição das "
                               "tabelas\"-\"TOLVEX\" através do módulo \"atualizador automático via "
                               "internet\" ou pelo site \"") +
                SITE_SUPORTE + QStringLiteral("\" - \"Downloads\"."),
            ERRO_ESTRUTURA);
    } else if (up.contains(QLatin1String("UNABLE TO COMPLETE"))) {
        informar(QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!") + msg);
        reconectarSemFalhar();
    } else {
        // A failure the engine words only in its own terms (a file it could not write, a database in use)
        // is said in Portuguese, the engine's text after it.
        const QString explicado = explicarFalhaBanco(msg);
        informar(QStringLiteral("O seguinte erro ocorreu...\rErro: ") +
                 (explicado.isEmpty() ? msg : explicado));
    }
}

void TrataErroIB(const ErroBanco &E)
{
    const QString msg = E.mensagem();
    const QString texto = textoDoCodigo(E.codigoIsc(), msg);
    if (texto.isEmpty()) {
        // A code the table does not know still reaches the user, with the engine's own words.
        tratarErroGeral(msg);
        // tratarErroGeral has already reopened the connection if the words asked for it; going on
        // would do it a second time and show an empty box.
        return;
    }
    informar(texto);
    // "Unable to complete network request": the connection is gone, so it is opened again, as for
    // the same words in an error of any other kind.
    if (Upper(msg).contains(QLatin1String("UNABLE TO COMPLETE")))
        reconectarSemFalhar();
}

void AppException(const std::exception &E)
{
    // An error raised while showing another one is not shown again.
    try {
        appException(E);
    } catch (...) {
    }
}

QString textoDaExcecao(const std::exception &E)
{
    // g_texto points at this local string while the rules run, so it must be set back before the
    // function returns. Keeping the previous pointer, rather than null, lets an outer collection
    // go on after a nested one.
    QString texto;
    QString *const anterior = std::exchange(g_texto, &texto);
    try {
        appException(E);
    } catch (...) {
    }
    g_texto = anterior;
    // Nothing was collected when no rule had anything to say or when wording the error threw at
    // once; the exception's bare message then stands in.
    return texto.isEmpty() ? mensagemDe(E) : texto;
}

void AppException(std::exception_ptr E)
{
    // std::rethrow_exception must not be given a null pointer, so an empty one is simply ignored.
    if (!E)
        return;
    try {
        // Throwing it again is how the stored exception gets back its type, which the tests of
        // appException depend on.
        std::rethrow_exception(E);
    } catch (const std::exception &e) {
        AppException(e);
    } catch (...) {
        try {
            // Guarded by a try of its own, because this call does not go through the overload that
            // holds back errors raised while showing.
            tratarErroGeral(QStringLiteral("Erro não identificado."));
        } catch (...) {
        }
    }
}

void tratarExcecaoNaoTratada(std::exception_ptr E)
{
    if (!E)
        return;
    if (g_instalado) {
        AppException(E);
        return;
    }
    try {
        std::rethrow_exception(E);
    } catch (const std::exception &e) {
        // Before the installation only the bare message is shown: no translation, no advice and no
        // reconnection.
        notificador().mensagem(mensagemDe(e), TipoMensagem::Erro);
    } catch (...) {
        notificador().mensagem(QStringLiteral("Erro não identificado."), TipoMensagem::Erro);
    }
}

// Calling it again changes nothing; the result tells the caller whether this call was the one that
// installed the handler.
bool instalarAppException()
{
    if (g_instalado)
        return false;
    g_instalado = true;
    return true;
}

bool appExceptionInstalado()
{
    return g_instalado;
}

std::function<void()> definirAcaoReconectar(std::function<void()> acao)
{
    // A moved-from std::function has no defined content, so g_reconectar must be assigned again at
    // once. The returned function can be passed back here to restore the earlier state, the empty
    // one included.
    std::function<void()> anterior = std::move(g_reconectar);
    g_reconectar = std::move(acao);
    return anterior;
}
