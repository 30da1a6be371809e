/*
 * Checks how errors become message boxes: exceptions given to AppException, TrataErroIB or the
 * unhandled-exception handler, and texts given to Tratar_Erro, must produce exact boxes in exact
 * order, with the expected reconnections and requests to end the program. The tables pair an error
 * with expected boxes built by the helpers at the top; the test then puts a Cena on the stack,
 * calls the handler and compares lists of strings. The program folder is shared state, so init
 * points it at a fresh temporary folder and cleanup clears it before that folder goes. Tests that
 * need a real database work on a copy of a template, through named connections that must be closed
 * and removed before the test ends. The installation test has to stay first, because it checks the
 * state before the handler is installed and nothing here uninstalls it.
 */
#include "ApoioBanco.h"
#include "AppException.h"
#include "AvisoAplicacao.h"
#include "BaseDados.h"
#include "Encerramento.h"
#include "ErroAplicacao.h"
#include "Excecoes.h"
#include "Notificador.h"
#include "PastaReferencia.h"
#include "SistemaArquivos.h"
#include "TrataErros.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <exception>
#include <memory>
#include <stdexcept>

// Lets an exception pointer be a column of test data. tabelaGeral needs that to hold exceptions of
// unrelated types in one table, even a thrown int, with their real type intact until the handler
// looks at them.
Q_DECLARE_METATYPE(std::exception_ptr)

namespace {

// Captions of the expected boxes. They go into the string that caixa builds and are compared
// letter by letter, so an accent or a capital changed here fails the rows that use the caption.
const QString ATENCAO = QStringLiteral("Atenção");
const QString ESTRUTURA = QStringLiteral("ERRO DE ESTRUTURA");
const QString ERRO = QStringLiteral("Erro");

// Turns the icon into a word that can be read in a failed comparison. A type without a case of its
// own becomes "outro", which differs from the three expected words; two unlisted types would look
// alike, so a type that the tests must tell apart needs its own case.
QString nomeTipo(TipoMensagem t)
{
    switch (t) {
    case TipoMensagem::Aviso:
        return QStringLiteral("aviso");
    case TipoMensagem::Erro:
        return QStringLiteral("erro");
    case TipoMensagem::Informacao:
        return QStringLiteral("informação");
    default:
        return QStringLiteral("outro");
    }
}

// A box as "[caption|icon] text", so that a failed comparison shows which part differs.
QString caixa(const QString &titulo, TipoMensagem tipo, const QString &texto)
{
    // The three values go into one call of arg, which replaces the markers in a single pass.
    // Chained calls would search the text already inserted for markers, and the messages do
    // contain percent signs, such as "<150%>". Example: caixa("Erro", TipoMensagem::Erro, "x")
    // gives "[Erro|erro] x".
    return QStringLiteral("[%1|%2] %3").arg(titulo, nomeTipo(tipo), texto);
}
// Expected information box. The caption defaults to ATENCAO; the rows about a field, type, table
// or column that does not match the database structure pass ESTRUTURA instead.
QString info(const QString &texto, const QString &titulo = ATENCAO)
{
    return caixa(titulo, TipoMensagem::Informacao, texto);
}
// Expected error box, with the caption ERRO. It serves rules 3 to 9 of Tratar_Erro and the box
// shown for an unhandled exception before the handler is installed.
QString erro(const QString &texto)
{
    return caixa(ERRO, TipoMensagem::Erro, texto);
}

// Keeps the order in which the boxes were shown, so one comparison checks their number, order,
// caption, icon and text. A handler that shows nothing gives an empty list, which is how the rows
// without a box are written.
QStringList caixasDe(const NotificadorGravador &g)
{
    QStringList r;
    for (const auto &x : g.registros)
        r.append(caixa(x.titulo, x.tipo, x.texto));
    return r;
}

// Raises the letters a to z and leaves accented ones as they are: "não" becomes "NãO".
// QString::toUpper would give "NÃO" and no longer match the boxes of rules 5 and 7. The
// subtraction works because the two ASCII cases lie 32 apart: 'a' is 97 and 'A' is 65.
QString maiusculas(const QString &s)
{
    QString r = s;
    for (QChar &c : r)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return r;
}

// Records also when pending window events were let run, as a "*" between the boxes.
class GravadorComEventos : public NotificadorGravador
{
  public:
    // Calls in the order they came, "caixa" for a box and "*" for a run of pending events. The
    // recorded boxes alone don't tell where the event runs fell between them, so tratarErro
    // compares this list too.
    QStringList ordem;
    void mensagem(const QString &texto, TipoMensagem tipo, const QString &titulo) override
    {
        // The base class has to see the box as well: Cena::caixas() reads its registros, not
        // ordem.
        NotificadorGravador::mensagem(texto, tipo, titulo);
        ordem.append(QStringLiteral("caixa"));
    }
    void processarEventos() override { ordem.append(QStringLiteral("*")); }
};

// Everything a test watches: the boxes, the requests to end the program, the reconnections.
struct Cena {
    // Declared before escopo, which holds its address. Members are destroyed in reverse order, so
    // the recorder outlives the scope object that points at it; swapping the two would leave that
    // object with a dangling pointer during destruction.
    GravadorComEventos gravador;
    NotificadorNoEscopo escopo{&gravador};
    int encerramentos = 0;
    // Counts the requests to end the program, so a test that provokes one goes on running. The
    // lambda captures this, as does the reconnection action set in the constructor, so a Cena has
    // to stay where it was built: a copy or a move would leave the actions counting in the old
    // object.
    AcaoEncerramentoNoEscopo encerrar{[this] { ++encerramentos; }};
    int reconexoes = 0;
    // Action that was in force before this Cena, kept so that the destructor can put it back.
    // Without that, the action left behind would write to the counter of a Cena that no longer
    // exists.
    std::function<void()> reconectarAnterior;
    Cena()
    {
        // Setting an action returns the previous one, so saving and replacing take a single call.
        reconectarAnterior = definirAcaoReconectar([this] { ++reconexoes; });
    }
    // The body of a destructor runs before the members are destroyed, so the action that captures
    // this is replaced while reconexoes is still alive. It also undoes an action that the test set
    // later, as reconexaoQueFalhaNaoEscapa does.
    ~Cena() { definirAcaoReconectar(std::move(reconectarAnterior)); }
    QStringList caixas() const { return caixasDe(gravador); }
};

// Builds the error in the shape the tests take from the driver: a fixed driver text, the engine's
// status lines joined by " - ", and the SQLCODE as the native code in text form. ErroBanco turns
// the joined lines into separate ones, so "something new - detail" is expected back as "something
// new\ndetail".
QSqlError erroFirebird(const QString &textoBanco, const QString &sqlcode)
{
    return QSqlError(QStringLiteral("Unable to execute query"), textoBanco, QSqlError::StatementError,
                     sqlcode);
}

// Tail of the text for a field that was not found, from the end of the table name to the support
// site. The structure texts look alike but differ in wording, capitals and punctuation, so none
// can stand in for another. The line breaks inside them are "\r"; changing them to "\n" would fail
// the comparison.
const QString ESTRUTURA_FIM_A1 = QStringLiteral(
    "!! \rAtualize a estrutura dos arquivos!!!\rComo: \"Módulo Principal\"- Menu \"Utilitarios\"-"
    "\"Atualização da Base de Dados\" !!!\r\rCaso a atualização não resolver o problema, atualize a "
    "\"Definição das tabelas\"-\"TOLVEX\" pelo \"ATUALIZADOR AUTOMÁTICO\" ou pela internet no site \"");

// The field comes first in the box although the message names the table first: "CdsCliente: Field
// 'NOMEX' not found" is expected as campo "NOMEX" and tabela "CdsCliente". The site comes from
// SITE_SUPORTE, so the expected text follows a change of that constant.
QString textoA1(const QString &campo, const QString &tabela)
{
    return QStringLiteral("O Campo \"") + campo + QStringLiteral("\" não foi encontrado na tabela ") +
           tabela + ESTRUTURA_FIM_A1 + SITE_SUPORTE + QStringLiteral("\" - \"Downloads\".");
}

// Takes no table, because the message it answers, "Field 'VALOR' is not of the expected type",
// names just the field.
QString textoA2(const QString &campo)
{
    return QStringLiteral("O Tipo do Campo \"") + campo +
           QStringLiteral(
               "\" foi modificado !!  \rAtualize a estrutura dos arquivos!!!\rEntre no \"Módulo "
               "Principal\"- Menu \"Utilitarios\"-\"Correção da Base de Dados\" - \"Correção da "
               "Estrutura\"!!!\r\rCaso a atualização não resolver o problema, atualize a \"Definição das "
               "tabelas\" pela internet no site \"") +
           SITE_SUPORTE + QStringLiteral("\" - \"Downloads\".");
}

// Text for a table the database does not have. Unlike the three other structure texts it ends with
// a space after the full stop, and that space is part of the comparison.
QString textoB1(const QString &tabela)
{
    return QStringLiteral("A Tabela \"") + tabela +
           QStringLiteral(
               "\" não foi encontrada no banco de dados !! \rAtualize a estrutura dos arquivos!!!\rComo: "
               "\"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!\r\rCaso "
               "a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"TOLVEX\" "
               "pelo atualizador automático ou pela internet no site \"") +
           SITE_SUPORTE + QStringLiteral("\" - \"Downloads\". ");
}

// Text for a column the engine does not know. It says "na tabela" without a name, since the
// engine's "Column unknown" is followed by the column and not by its table.
QString textoB2(const QString &coluna)
{
    return QStringLiteral("O Campo \"") + coluna +
           QStringLiteral(
               "\" não foi encontrado na tabela !! \rAtualize a estrutura dos arquivos!!!\rComo: "
               "\"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!\r\rCaso "
               "a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"TOLVEX\" "
               "através do módulo \"atualizador automático via internet\" ou pelo site \"") +
           SITE_SUPORTE + QStringLiteral("\" - \"Downloads\".");
}

// General wrapper for an error that no more specific rule claims; the message follows it
// unchanged. It serves AppException, TrataErroIB for a code outside its table, and the
// unhandled-exception handler once that is installed.
QString textoB4(const QString &msg)
{
    return QStringLiteral("O seguinte erro ocorreu...\rErro: ") + msg;
}

// The original message is glued straight after the exclamation marks, with no space or line break:
// "...NOVAMENTE!!Unable to complete...".
const QString FALHA_CONEXAO = QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!");

// Boxes of Tratar_Erro.
QString regra1(const QString &msg)
{
    // A warning, not an error box, with the whole message after the explanation. It is expected
    // when either of the two parameters that tratarErroComBanco changes in CONFIG_VORN holds N.
    return caixa(
        ATENCAO, TipoMensagem::Aviso,
        QStringLiteral("Violação de Chave Única de Detalhamento ao inserir descontos de pagamento!\r\r"
                       "Conforme parametrizado, o sistema está controlando o saldo financeiro do desconto "
                       "pelo Detalhamento da Ficha de Receita. \r\rVerifique se existe Detalhamento da "
                       "Conta Corrente igual o Detalhamento da Ficha de Receita. \r\rOBS: Esta verificação "
                       "ocorre independente do Detalhamento da Conta Corrente possuir data de "
                       "encerramento. \r\rDescrição do problema: \r") +
            msg);
}
// Warning for a deadlock, with the whole message at its end. It announces that the system will be
// closed, and the tests that expect it also expect one request to end the program.
QString regra2(const QString &msg)
{
    return caixa(
        ATENCAO, TipoMensagem::Aviso,
        QStringLiteral("Ocorreram Problemas e o sistema será finalizado!\r\rTente novamente! Se persistir o "
                       "problema entre em contato com seu representante ou suporte técnico, informando o "
                       "problema abaixo.\r\rDescrição do problema: \r") +
            msg);
}
// Here retorna is a piece cut out of the message, not all of it. It begins with a line break and
// keeps the closing quote, as in "\nVALOR_MENOR_ANULADO\"".
QString regra3(const QString &retorna)
{
    return erro(
        QStringLiteral("Atenção!!! \r\rErro de checagem! Com essa alteração o valor poderá ficar negativo "
                       "devido já existir uma anulação! \rA Operação será cancelada.\r\r Checagem: ") +
        retorna);
}
// Takes a piece cut in the same way as in regra3, this time from the name of the foreign key:
// "\nFK_TCEMT_X\"".
QString regra4(const QString &retorna)
{
    return erro(
        QStringLiteral("Atenção!!! \r\rExistem Registros que dependem do Registro que você está tentando "
                       "alterar ou excluir...\rA Operação será cancelada.\r\r Erro de chave estrangeira: ") +
        retorna);
}
// The whole message is shown with a to z raised, so "on table" in the engine's text is expected as
// "ON TABLE".
QString regra5(const QString &msg)
{
    return erro(
        QStringLiteral("Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...\r\rA Operação será "
                       "cancelada.\r") +
        maiusculas(msg));
}
// Takes no message: the box leaves the original text out, so the field named in it does not
// appear.
QString regra6()
{
    return erro(
        QStringLiteral("Atenção!!! \r\rCampo de Preenchimento Obrigatório!!!\r\rFavor Informar um Valor"));
}
// Box for a column the database does not have. Like regra5 it shows the whole message in capitals,
// line breaks included.
QString regra7(const QString &msg)
{
    return erro(
        QStringLiteral("Atenção!!! \r\rCampo não encontrado na Tabela do Banco de Dados...\rEfetuar "
                       "Atualização do TOLVEX...\r\rPode ser Necessário Atualizar o Banco do Exercicio "
                       "Anterior\r\rErro Campo Não Encontrado: ") +
        maiusculas(msg));
}
// The name and the user's message come from the database, from the columns BLOQNOME and BLOQMSG of
// CADCLI; the text of the error closes the box unchanged.
QString regra8Bloqueado(const QString &nome, const QString &mensagem, const QString &msg)
{
    return erro(
        QStringLiteral("Atenção!!! \r\rOperação não permitida, banco de dados bloqueado para manutenção!\r\r"
                       "A Operação será cancelada.\r\rUsuário responsável pelo bloqueio: ") +
        nome + QStringLiteral("\rMensagem do usuário: ") + mensagem + QStringLiteral("\r\rErro: ") + msg);
}
// Box for a message that no rule handled. It is also the outcome when rule 1 or rule 8 recognises
// the message but cannot read the database, so those rows expect it as the sign of a failed
// lookup.
QString regra9(const QString &msg)
{
    return erro(QStringLiteral("Ocorreram Problemas...\r") + msg);
}

// Carries the four names that rule 1 looks for together; with UNQ1_DESCON_DETALHE alone the
// message goes to rule 9. It also speaks of a PRIMARY or UNIQUE KEY, yet no box of rule 5 is
// expected for it.
const QString MSG_DETALHE =
    QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint \"UNQ1_DESCON_DETALHE\" "
                   "(TR_RECEIT_DESCON_DETALHE, TR_DESCSUB, TR_SUBORD)");
// The accented letters have to stay in lower case: the same sentence all in capitals is not
// recognised by rule 8 and ends in rule 9, as a row of tratarErro_data shows.
const QString MSG_BLOQUEIO = QStringLiteral("exception 3\nE_BLOQUEIO\nOperação não permitida, banco de dados "
                                            "bloqueado!");

// The cause told for a privilege of SQL that the program's user lacks: usuario as the sentence names it
// ("" or " \"JAXSFKD5\""), falta the privilege and the object, grant the example of the remedy.
QString semPermissao(const QString &usuario, const QString &falta, const QString &grant)
{
    // There is no space before the first marker, so usuario brings its own: an empty one gives "o
    // usuário com que", a quoted name with a leading space gives "o usuário \"X\" com que". As in
    // caixa, one call of arg fills the three markers in a single pass.
    return QStringLiteral("O banco de dados recusou a operação: o usuário%1 com que o programa entra nele (chave "
                          "USUARIO_BD da seção [VORN] do arquivo VORN.INI) não tem a permissão %2.\rPeça ao "
                          "administrador do banco de dados que conceda essa permissão (por exemplo: %3), ou "
                          "informe em USUARIO_BD um usuário que a tenha, e tente novamente.")
        .arg(usuario, falta, grant);
}
// This engine text names no user, so the cause built from it has an empty usuario and the example
// of the remedy ends in "<usuário>". The pair is shared by the tests of AppException, of
// Tratar_Erro and of causaFalhaBanco, which must agree on the same cause.
const QString MSG_SEM_USO = QStringLiteral("no permission for USAGE access to EXCEPTION E_RECUSA");
const QString CAUSA_SEM_USO = semPermissao(QString(), QStringLiteral("USAGE (uso) na exceção \"E_RECUSA\""),
                                           QStringLiteral("GRANT USAGE ON EXCEPTION E_RECUSA TO <usuário>"));
// Stands between the Portuguese cause and the engine's own text. An explained failure is the
// cause, this separator and the original message, in that order.
const QString DETALHE_MOTOR = QStringLiteral("\r\rMensagem do banco de dados:\r");

// Qt Test runs the private slots in the order they are declared and pairs a slot with the one of
// the same name ending in _data. init and cleanup run around each row of data, not just around
// each slot, so a row starts with its own folder and does not see a database changed by the row
// before.
class TstTrataErros : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;

    // A program folder whose VORN.INI points at a copy of the template database, as the installation
    // would (local mode, exercise 2017). Returns the copy.
    QString prepararInstalacao()
    {
        // Returns an empty string if the INI cannot be written, and the caller checks for that.
        // The year has to agree in three places: Ano in the INI, the folder ARQ2017 and the file
        // VORN2017.FDB. The folder "prog" is separate from the "vazia" that init sets, which stays
        // without an INI.
        const QString raiz = m_dir->path();
        const QString prog = raiz + QStringLiteral("/prog/");
        QDir().mkpath(prog);
        QFile ini(prog + QStringLiteral("VORN.INI"));
        if (!ini.open(QIODevice::WriteOnly))
            return {};
        ini.write(QStringLiteral("[VORN]\r\nAno=2017\r\nCaminho_Base_Dados=%1/\r\n").arg(raiz).toUtf8());
        // Closing writes out what QFile still holds in its buffer; the rules that read the INI
        // later in the test must find it complete.
        ini.close();
        SistemaArquivos::definirPastaPrograma(prog);
        return copiarBancoModelo(raiz + QStringLiteral("/ARQ2017"), QStringLiteral("VORN2017.FDB"));
    }

    // Runs the commands one after the other on a connection of its own and stops at the first
    // failure, with the engine's text written as a warning. An empty list still opens and closes
    // the database, so a copy that cannot be opened is noticed before the test proper.
    static bool executar(const QString &banco, const QStringList &comandos)
    {
        bool ok = true;
        {
            // The block makes the connection object and the queries go out of scope before
            // fecharConexao. Qt expects no object to be using a connection when its name is
            // removed, and tratarErroComBanco checks at its end that no name is left.
            QSqlDatabase db = abrirBancoEmbutido(banco, QStringLiteral("preparo"));
            if (!db.isOpen()) {
                qWarning() << db.lastError().text();
                ok = false;
            }
            for (const QString &sql : comandos) {
                if (!ok)
                    break;
                QSqlQuery q(db);
                if (!q.exec(sql)) {
                    qWarning() << sql << q.lastError().text();
                    ok = false;
                }
            }
        }
        fecharConexao(QStringLiteral("preparo"));
        return ok;
    }

    // The error the statement raises on the copy, as the data layer passes it on.
    static std::unique_ptr<ErroBanco> erroDe(const QString &banco, const QString &sql)
    {
        // Stays null if the statement succeeds, and errosReais checks for that first. The error is
        // copied into the ErroBanco while the query is alive, so it can still be used after the
        // connection is closed.
        std::unique_ptr<ErroBanco> e;
        {
            QSqlDatabase db = abrirBancoEmbutido(banco, QStringLiteral("falha"));
            QSqlQuery q(db);
            if (!q.exec(sql))
                e = std::make_unique<ErroBanco>(q.lastError());
        }
        fecharConexao(QStringLiteral("falha"));
        return e;
    }

  private slots:
    // Runs once, ahead of the slots that open a database.
    void initTestCase() { prepararTravasFirebird(); }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        // No suite INI unless the test lays one: the rules that read the database then fail.
        const QString prog = m_dir->path() + QStringLiteral("/vazia/");
        // Creates an existing but empty program folder. Rules 1 and 8 of Tratar_Erro find no INI
        // there, which is what the rows of tratarErro labelled "sem banco" rely on;
        // prepararInstalacao later points the program at another folder.
        QDir().mkpath(prog);
        SistemaArquivos::definirPastaPrograma(prog);
    }

    void cleanup()
    {
        // The program folder is a setting that outlives the test object's folder, so it is cleared
        // first; otherwise it would go on naming a directory that the next line deletes.
        SistemaArquivos::definirPastaPrograma(QString());
        m_dir.reset();
    }

    // Runs first: nothing in this program has looked up the suite INI yet.
    void instalacaoDoTratador()
    {
        // The same exception goes through twice. Before the installation it is expected as a plain
        // error box with the bare message; afterwards as the information box of AppException, with
        // the text wrapped by textoB4.
        Cena cena;
        QVERIFY(!appExceptionInstalado());
        tratarExcecaoNaoTratada(std::make_exception_ptr(ErroAplicacao(QStringLiteral("Falhou."))));
        QCOMPARE(cena.caixas(), QStringList{erro(QStringLiteral("Falhou."))});

        verificaAppException();
        QVERIFY(appExceptionInstalado());
        // A second call must change nothing. After it instalarAppException has to answer false,
        // which is its reply when the handler is already in place.
        verificaAppException();
        QVERIFY(appExceptionInstalado());
        QVERIFY(!instalarAppException());

        // Drops the first box, so the comparison below sees just the one shown after the
        // installation.
        cena.gravador.registros.clear();
        tratarExcecaoNaoTratada(std::make_exception_ptr(ErroAplicacao(QStringLiteral("Falhou."))));
        QCOMPARE(cena.caixas(), QStringList{info(textoB4(QStringLiteral("Falhou.")))});
    }

    void tabelaConjuntoDados_data()
    {
        // The rows hold dataset messages with the boxes expected for them. Several rows are near
        // misses of others, to fix where one rule ends and the next begins.
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QStringList>("caixas");
        QTest::addColumn<int>("reconexoes");

        // Keeps the rows short: the reconnections default to 0, and only the two rows about the
        // connection ask for 1.
        auto linha = [](const char *nome, const QString &msg, const QStringList &caixas, int reconexoes = 0) {
            QTest::newRow(nome) << msg << caixas << reconexoes;
        };
        linha("A1 campo não encontrado", QStringLiteral("CdsCliente: Field 'NOMEX' not found"),
              {info(textoA1(QStringLiteral("NOMEX"), QStringLiteral("CdsCliente")), ESTRUTURA)});
        // "not found" is recognised whatever its case, while the names cut from the message keep
        // theirs.
        linha("A1 em maiúsculas só no teste", QStringLiteral("CdsAux: Field 'VALOR' Not Found"),
              {info(textoA1(QStringLiteral("VALOR"), QStringLiteral("CdsAux")), ESTRUTURA)});
        linha("A2 tipo do campo", QStringLiteral("Field 'VALOR' is not of the expected type"),
              {info(textoA2(QStringLiteral("VALOR")), ESTRUTURA)});
        // The bare text gives a warning box. With anything after it, as in row A18 below, the box
        // is information and carries the original message after the explanation, so the two must
        // be told apart by the whole text.
        linha("A3 violação de chave sozinha", QStringLiteral("Key violation"),
              {caixa(ATENCAO, TipoMensagem::Aviso,
                     QStringLiteral("Não foi possível inserir este Registro. Violação de Chave!!"))});
        linha("A4 mestre com detalhes", QStringLiteral("Master has detail records. Cannot delete or modify."),
              {info(QStringLiteral("Não é possivel deletar este registro.\rEstá sendo utilizado em outro(s) "
                                   "cadastro(s).\r\rVerifique e tente novamente..."))});
        // One addition to the known sentence is enough for the rule to let it go: the message then
        // falls to the last rule and is shown as it came.
        linha("A4 só com o texto exato",
              QStringLiteral("Master has detail records. Cannot delete or modify. (x)"),
              {info(QStringLiteral("Master has detail records. Cannot delete or modify. (x)"))});
        linha("A5 data", QStringLiteral("'31/02/2017' is not a valid date"),
              {info(QStringLiteral("Data inválida, favor redigitá-la."))});
        // The name keeps the single quotes of the message here. In row A9 the name follows "Field:
        // " without quotes and is shown without them.
        linha("A6 campo obrigatório", QStringLiteral("Field 'NOME' must have a value"),
              {info(QStringLiteral("O Campo 'NOME' deve ser preenchido!!"))});
        linha("A7 registro travado", QStringLiteral("Record locked by another user."),
              {info(QStringLiteral(
                  "Acesso ao registro foi negado.\r\rO mesmo esta em uso por outro usuário.\r\r"
                  "Verifique, ou tente mais tarde."))});
        linha("A8 registro excluído", QStringLiteral("Record/Key deleted"),
              {info(QStringLiteral("Este registro foi excluído por outro usuário!!"))});
        linha("A9 valor exigido", QStringLiteral("Field value required. Field: NOME"),
              {info(QStringLiteral("O Campo NOME deve ser preenchido!!"))});
        linha("A10 tabela fechada", QStringLiteral("Cannot perform this operation on a closed dataset"),
              {info(QStringLiteral("Um Arquivo utilizado por esta janela não está Aberto!!"))});
        linha("A11 impressora", QStringLiteral("There is no default printer currently selected"),
              {info(QStringLiteral("ATENÇÃO! Não existe impressora instala ou definida como padrão."))});
        // What follows "File: " is carried over to the end of the box, after the arrow.
        linha("A12 tabela não existe", QStringLiteral("Table does not exist. File: CLIENTES.DB"),
              {info(QStringLiteral("O Arquivo não existe. -> CLIENTES.DB"))});
        linha("A13 fora de edição", QStringLiteral("Dataset not in edit or insert mode"),
              {info(QStringLiteral("O Arquivo não está em modo edição ou inserção!!"))});
        linha("A14 foco", QStringLiteral("Cannot focus a disabled or invisible window"),
              {info(QStringLiteral("Não é possível focar uma janela invisível ou inexistente!!"))});
        linha("A15 tabela vazia", QStringLiteral("Cannot perform this operation on an empty dataset"),
              {info(QStringLiteral("Operação inválida em uma tabela vazia!!"))});
        linha("A16 ligação circular", QStringLiteral("Circular datalinks are not allowed"),
              {info(QStringLiteral("Ocorreu um Circular Datalink!!"))});
        linha("A17 número", QStringLiteral("'1,2,3' is not a valid floating point value"),
              {info(QStringLiteral("Número inválido favor redigitá-lo!"))});
        linha(
            "A18 violação de chave com texto", QStringLiteral("Key violation. Duplicate in CADCLI"),
            {info(QStringLiteral("Violação de chave primária! Código já existe! Verifique! \rKey violation. "
                                 "Duplicate in CADCLI"))});
        linha("A19 entrada inválida",
              QStringLiteral("Invalid input value.  Use escape key to abandon changes"),
              {info(QStringLiteral("Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para "
                                   "retornar o conteúdo anterior"))});
        // Four pieces are cut from the message: the value given (150), the field and the two
        // limits (0 and 100). The percent sign is added to the value and to the upper limit, not
        // to the lower one. PercConsumo and PercPerda are replaced by a readable name.
        linha(
            "A20 faixa PercConsumo",
            QStringLiteral("150 is not a valid value for field 'PercConsumo'. The allowed range is 0 to 100"),
            {info(
                QStringLiteral("O Valor Informado de: <150%> é Inválido!!  O Valor do Campo  <Percentual de "
                               "Consumo>  deve estar entre  <0>  e  <100%>"))});
        linha(
            "A20 faixa PercPerda",
            QStringLiteral("-1 is not a valid value for field 'PercPerda'. The allowed range is 0 to 50"),
            {info(QStringLiteral("O Valor Informado de: <-1%> é Inválido!!  O Valor do Campo  <Percentual da "
                                 "Perda>  deve estar entre  <0>  e  <50%>"))});
        // The field name itself contains "to", the word that separates the limits. They must still
        // come out as 1 and 9, so a search for the first "to" in the message would cut it in the
        // wrong place. This field has no readable name and is shown as it is.
        linha("A20 campo com 'to' no nome",
              QStringLiteral("12 is not a valid value for field 'PercCusto'. The allowed range is 1 to 9"),
              {info(QStringLiteral("O Valor Informado de: <12%> é Inválido!!  O Valor do Campo  <PercCusto>  "
                                   "deve estar entre  <1>  e  <9%>"))});
        // Besides the box, one attempt to reconnect is expected. The next row shows that "unable
        // to complete" is enough, in lower case and without the word "network".
        linha("A21 conexão", QStringLiteral("Unable to complete network request to host \"srv\"."),
              {info(FALHA_CONEXAO + QStringLiteral("Unable to complete network request to host \"srv\"."))},
              1);
        linha("A21 em minúsculas", QStringLiteral("unable to complete the request"),
              {info(FALHA_CONEXAO + QStringLiteral("unable to complete the request"))}, 1);
        // A dataset message that no rule knows is shown bare, without the wrapper that textoB4
        // puts around the general errors.
        linha("A22 qualquer outra", QStringLiteral("Cannot modify a read-only dataset"),
              {info(QStringLiteral("Cannot modify a read-only dataset"))});
        // An empty message is expected to show no box at all.
        linha("A22 vazia", QString(), {});
    }

    void tabelaConjuntoDados()
    {
        QFETCH(QString, mensagem);
        QFETCH(QStringList, caixas);
        QFETCH(int, reconexoes);
        // Lives on the stack, so its destructor puts the earlier actions back even when a failed
        // comparison returns from the test halfway.
        Cena cena;
        AppException(ErroConjuntoDados(mensagem));
        QCOMPARE(cena.caixas(), caixas);
        QCOMPARE(cena.reconexoes, reconexoes);
        // None of the dataset errors in the table may ask for the end of the program.
        QCOMPARE(cena.encerramentos, 0);
    }

    void tabelaGeral_data()
    {
        // Here the column holds the exception itself, because the rule depends on its type as well
        // as on its text: the same words in a std::runtime_error and in an ErroBanco can give
        // different boxes.
        QTest::addColumn<std::exception_ptr>("excecao");
        QTest::addColumn<QStringList>("caixas");
        QTest::addColumn<int>("reconexoes");

        // In the driver's form, with the status lines joined by " - ". Once they are split, the
        // name wanted is the line right after "Table unknown" or "Column unknown", and the
        // position that follows it is left out of the box.
        const QString tabelaFb = QStringLiteral("Dynamic SQL Error - SQL error code = -204 - Table unknown - "
                                                "TCEMT_XYZ - At line 1, column 15");
        const QString colunaFb =
            QStringLiteral("Dynamic SQL Error - SQL error code = -206 - Column unknown - "
                           "VALOR - At line 1, column 8");
        // The name ends at the next line break: "XYZ" is taken and "mais" is dropped. In the row
        // "B2 coluna" the name is the last line, with nothing after it, and must be found too.
        QTest::newRow("B1 tabela") << std::make_exception_ptr(std::runtime_error("Table unknown\nXYZ\nmais"))
                                   << QStringList{info(textoB1(QStringLiteral("XYZ")), ESTRUTURA)} << 0;
        QTest::newRow("B1 erro do Firebird")
            << std::make_exception_ptr(ErroBanco(erroFirebird(tabelaFb, QStringLiteral("-204"))))
            << QStringList{info(textoB1(QStringLiteral("TCEMT_XYZ")), ESTRUTURA)} << 0;
        QTest::newRow("B2 erro do Firebird nomeia VALOR")
            << std::make_exception_ptr(ErroBanco(erroFirebird(colunaFb, QStringLiteral("-206"))))
            << QStringList{info(textoB2(QStringLiteral("VALOR")), ESTRUTURA)} << 0;
        QTest::newRow("B2 coluna") << std::make_exception_ptr(std::runtime_error("Column unknown\nVALOR"))
                                   << QStringList{info(textoB2(QStringLiteral("VALOR")), ESTRUTURA)} << 0;
        // As a plain std::runtime_error the text is judged by its words, so the box begins with
        // FALHA_CONEXAO. The row "código ISC de rede reconecta" below has the same words in an
        // ErroBanco and gets the text of the code table instead.
        QTest::newRow("B3 conexão")
            << std::make_exception_ptr(
                   std::runtime_error("Unable to complete network request to host \"srv\"."))
            << QStringList{info(FALHA_CONEXAO +
                                QStringLiteral("Unable to complete network request to host \"srv\"."))}
            << 1;
        // The engine's own words for a file it could not write: said in Portuguese, its text after it.
        const QString gravacaoFb =
            QStringLiteral("I/O error during \"write\" operation for file \"/d/VORN2017.FDB\" - Error while "
                           "trying to write to file - File too large");
        // The file name in the cause is taken from the quotes of the engine's text, and the reason
        // from its last status line. After the separator the original follows with one status line
        // per line, not joined by " - " as the driver gave it.
        QTest::newRow("B4 gravação recusada pelo sistema")
            << std::make_exception_ptr(ErroBanco(erroFirebird(gravacaoFb, QStringLiteral("-902"))))
            << QStringList{info(textoB4(
                   QStringLiteral("O banco de dados não conseguiu gravar o arquivo \"/d/VORN2017.FDB\": o "
                                  "arquivo passou do tamanho máximo que o sistema permite ao programa (File too "
                                  "large).\r\rMensagem do banco de dados:\rI/O error during \"write\" operation "
                                  "for file \"/d/VORN2017.FDB\"\nError while trying to write to file\nFile too "
                                  "large")))}
            << 0;
        QTest::newRow("B4 permissão negada pelo banco")
            << std::make_exception_ptr(ErroBanco(erroFirebird(MSG_SEM_USO, QStringLiteral("-551"))))
            << QStringList{info(textoB4(CAUSA_SEM_USO + DETALHE_MOTOR + MSG_SEM_USO))} << 0;
        // The attach's error as abrirBanco words it reaches the handler at start-up: its cause is said once,
        // though the engine's lines after the heading are still there to be read.
        const QString emUsoExplicado = explicarFalhaBanco(QStringLiteral(
            "I/O error during \"lock\" operation for file \"/d/VORN2017.FDB\"\nDatabase already "
            "opened with engine instance, incompatible with current"));
        QTest::newRow("B4 falha do motor já explicada")
            << std::make_exception_ptr(ErroAplicacao(emUsoExplicado))
            << QStringList{info(textoB4(emUsoExplicado))} << 0;
        QTest::newRow("B4 erro da aplicação")
            << std::make_exception_ptr(ErroAplicacao(QStringLiteral("Não é possível criar o diretório: /x")))
            << QStringList{info(textoB4(QStringLiteral("Não é possível criar o diretório: /x")))} << 0;
        // A thrown int carries no text, so the handler has to use a fixed sentence.
        QTest::newRow("B4 exceção que não é std::exception")
            << std::make_exception_ptr(42)
            << QStringList{info(textoB4(QStringLiteral("Erro não identificado.")))} << 0;

        // A rule or a missing piece that names what to do: shown as it is, as information.
        QTest::newRow("aviso da aplicação")
            << std::make_exception_ptr(AvisoAplicacao(QStringLiteral("Emissão desse Anexo somente CONSOLIDADO !")))
            << QStringList{info(QStringLiteral("Emissão desse Anexo somente CONSOLIDADO !"))} << 0;

        // The other kinds of exception, each by its own rule.
        QTest::newRow("conversão")
            << std::make_exception_ptr(ErroConversao(QStringLiteral("'abc' is not a valid "
                                                                    "integer value")))
            << QStringList{info(QStringLiteral("Data ou Número Inválido.\r Verifique se os "
                                               "dados digitados estão dentro da faixa "
                                               "permitida! O seguinte Erro Ocorreu: 'abc' is "
                                               "not a valid integer value"))}
            << 0;
        QTest::newRow("erro interno")
            << std::make_exception_ptr(ErroInterno(QStringLiteral("índice fora da lista")))
            << QStringList{info(
                   QStringLiteral("Erro de violação de compartilhamento de Memória.\rErro interno da "
                                  "aplicação.Anote o módulo que você está operando\r e contate seu "
                                  "representante...\r\ríndice fora da lista"))}
            << 0;
        // The code is given explicitly and has no entry in the table, so the message falls to the
        // general box.
        QTest::newRow("código ISC fora da tabela")
            << std::make_exception_ptr(ErroBanco(
                   erroFirebird(QStringLiteral("something new - detail"), QStringLiteral("-901")), 335544999))
            << QStringList{info(textoB4(QStringLiteral("something new\ndetail")))} << 0;
        // No code is given here; it is worked out from the engine's text, as codigoIsc checks. The
        // box holds just the table's sentence, without the name of the constraint or the value.
        QTest::newRow("código ISC da tabela")
            << std::make_exception_ptr(ErroBanco(erroFirebird(
                   QStringLiteral(
                       "violation of PRIMARY or UNIQUE KEY constraint \"PK_CADCLI\" on table \"CADCLI\" - "
                       "Problematic key value is (\"CGC\" = '1')"),
                   QStringLiteral("-803"))))
            << QStringList{info(
                   QStringLiteral("Chave Primária já existente. Regitro não pode ser duplicado"))}
            << 0;
        const QString rede = QStringLiteral("Unable to complete network request to host \"srv\" - Failed to "
                                            "establish a connection.");
        // The box carries the table's sentence for this network failure followed by the split
        // message, and one reconnection is expected. trataErroIB expects none when TrataErroIB is
        // called directly with the code that has this sentence.
        QTest::newRow("código ISC de rede reconecta")
            << std::make_exception_ptr(ErroBanco(erroFirebird(rede, QStringLiteral("-902"))))
            << QStringList{info(
                   QStringLiteral("O servidor de rede selecionado no SetupServer não foi encontrado "
                                  "Unable to complete network request to host \"srv\"\nFailed to "
                                  "establish a connection."))}
            << 1;
        // Without a database text or a native code there is nothing to look up in the table; the
        // message is then the driver's text, in the general box.
        QTest::newRow("erro do banco sem código vai às regras gerais")
            << std::make_exception_ptr(ErroBanco(QSqlError(QStringLiteral("Could not open database"),
                                                           QString(), QSqlError::ConnectionError)))
            << QStringList{info(textoB4(QStringLiteral("Could not open database")))} << 0;
    }

    // A reference table missing from its folder is named, with what to do, and shown as information.
    void tabelaReferenciaAusente_data()
    {
        // The two ways of not finding the table: a folder that exists but is empty, and an empty
        // folder name. The message may name the folder just in the first case.
        QTest::addColumn<bool>("comPasta");
        QTest::newRow("pasta sem a tabela") << true;
        QTest::newRow("pasta não definida") << false;
    }
    void tabelaReferenciaAusente()
    {
        QFETCH(bool, comPasta);
        QTemporaryDir dir;
        const QString pasta = comPasta ? dir.path() + QLatin1Char('/') : QString();
        Cena cena;
        // The read has to throw; QFAIL marks the test as failed if it returns. Passing
        // std::current_exception() hands over the exception being handled with its real type,
        // which AppException needs to choose the rule.
        try {
            lerTabelaReferencia(pasta, QStringLiteral("TIPO_ORGAO.XML"));
            QFAIL("a tabela não existe");
        } catch (...) {
            AppException(std::current_exception());
        }
        // The expected text comes from the program's own function, so the comparison of boxes
        // alone would accept any wording. The three checks after it fix what the user must read:
        // the table's name without the extension, the option to use, and the folder exactly when
        // there is one.
        const QString texto = mensagemTabelaReferenciaAusente(pasta, QStringLiteral("TIPO_ORGAO.XML"));
        QVERIFY(texto.contains(QStringLiteral("\"TIPO_ORGAO\"")));
        QVERIFY(texto.contains(QStringLiteral("\"Importar XLS\"")));
        QCOMPARE(texto.contains(SistemaArquivos::caminhoExibido(dir.path())), comPasta);
        QCOMPARE(cena.caixas(), QStringList{info(texto)});
    }

    void tabelaGeral()
    {
        QFETCH(std::exception_ptr, excecao);
        QFETCH(QStringList, caixas);
        QFETCH(int, reconexoes);
        Cena cena;
        // The handler gets just a pointer, so it has to find the kind of the exception itself
        // before it picks a rule. The number of reconnections is compared as well, since a right
        // box does not prove that one was tried.
        AppException(excecao);
        QCOMPARE(cena.caixas(), caixas);
        QCOMPARE(cena.reconexoes, reconexoes);
    }

    void reconexaoQueFalhaNaoEscapa()
    {
        Cena cena;
        // Replaces the counting action of Cena with one that throws. The exception must stay
        // inside AppException: the original error is expected to show its one box, and "sem rede"
        // must add none. The destructor of Cena puts back the action from before the test.
        definirAcaoReconectar([] { throw ErroAplicacao(QStringLiteral("sem rede")); });
        AppException(std::runtime_error("Unable to complete network request"));
        QCOMPARE(cena.gravador.registros.size(), 1);
    }

    void trataErroIB_data()
    {
        // One row for each code with its exact sentence. Some sentences end with the engine's
        // message (m) and others leave it out, so m at the end of a row is part of what is
        // checked.
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("texto");
        const QString m = QStringLiteral("detalhe do motor");
        // The code serves as the name of the row, so a failure tells at once which entry is wrong.
        auto linha = [](int codigo, const QString &texto) { QTest::addRow("%d", codigo) << codigo << texto; };
        linha(335544321, QStringLiteral("Expressão numérica inválida ou string truncada. Contate Suporte"));
        linha(335544324,
              QStringLiteral("Endereço inválido para o Banco de dados. Conexão não está Ativa") + m);
        linha(335544346, QStringLiteral("Tabelas de Sistema Corrompidas"));
        linha(335544363,
              QStringLiteral("Operação inválida. Transação inválida ou Nula. Reinicie o Computador "));
        linha(335544375,
              QStringLiteral(
                  "O Serviço do Interbase está desligado.\rCausas prováveis:\r(*) O Interbase Server não "
                  "foi instalado\r(*) O Interbase Server foi desinstalado do Servidor\r(*) O Serviço do "
                  "Interbase Server não está sendo ativado na inicalização do Windows\rdigite CTRL+ALT+DEL "
                  "Verifique se o serviço INTERBASE SERVER está ativo"));
        // Two codes share one sentence, so both are listed to keep either from losing it.
        linha(335544402, QStringLiteral("Internal ERROR. ") + m);
        linha(335544415, QStringLiteral("Internal ERROR. ") + m);
        linha(335544404, QStringLiteral("Foi detecado corrupção no Banco de Dados.\r Anote o módulo que está "
                                        "operando e contate ") +
                             CONTATO_SUPORTE);
        linha(335544451,
              QStringLiteral("A atualização atual conflita com outro processo na rede\rO Registro pode "
                             "estar sendo atualizado por outro Usuário"));
        linha(335544466,
              QStringLiteral("Este registro não pode ser excluído porque\rExistem outros que dependem "
                             "dele e que não foram excluídos"));
        linha(
            335544472,
            QStringLiteral("Você não tem Acesso ao Banco de Dados. Erro de Acesso, contate o Administrador") +
                m);
        linha(335544517, QStringLiteral("Exceção encontrata no banco de dados. ") + m);
        linha(335544531, QStringLiteral("Voce não pode entrar com um Registro NULO."));
        linha(335544665, QStringLiteral("Chave Primária já existente. Regitro não pode ser duplicado"));
        linha(335544676, QStringLiteral("Falta de Memória no Servidor Interbase"));
        linha(335544706, QStringLiteral("O Nome do Servidor não foi Encontrado ") + m);
        linha(335544721,
              QStringLiteral("O servidor de rede selecionado no SetupServer não foi encontrado ") + m);
        linha(335544722, QStringLiteral("Erro na Conexão de Rede Local ") + m);
        linha(335544726, QStringLiteral("Erro Lendo dados da Conexão. Contate o Adminstrador da Rede"));
        linha(335544741,
              QStringLiteral("Base de Dados está fora do ar. Favor entrar\rem contato com o responsável "
                             "pela rede na \rlocalidade selecionada ou tente mais tarde."));
        linha(335544751,
              QStringLiteral("O Protocolo de Rede informado na Conexão com o servidor Interbase é Inválido"));
        linha(335544753, QStringLiteral("Usuário Já Existente no Interbase"));
        linha(335544754, QStringLiteral("Erro Adicionando Usuário"));
        linha(335544755, QStringLiteral("Erro Modificando dados do Usuário"));
        linha(335544756, QStringLiteral("Erro deletando Usuário do Servidor Interbase"));
        linha(335544336, textoB4(m)); // deadlock: not in the table
    }

    void trataErroIB()
    {
        QFETCH(int, codigo);
        QFETCH(QString, texto);
        Cena cena;
        // The code is passed to the constructor because the text "detalhe do motor" does not lead
        // to one. The native code is the same in each row, so the sentence can depend on nothing
        // but the explicit code.
        TrataErroIB(
            ErroBanco(erroFirebird(QStringLiteral("detalhe do motor"), QStringLiteral("-901")), codigo));
        QCOMPARE(cena.caixas(), QStringList{info(texto)});
        // TrataErroIB just shows the box; even the network codes cause no reconnection here.
        QCOMPARE(cena.reconexoes, 0);
    }

    // The driver gives the SQLCODE and the status lines; the ISC code comes from the first line.
    void codigoIsc_data()
    {
        // The columns are the driver's text, the native code, the ISC code expected and the
        // message once split into lines. A code of 0 means that none was recognised.
        QTest::addColumn<QString>("textoBanco");
        QTest::addColumn<QString>("nativo");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("mensagem");

        QTest::newRow("chave primária")
            << QStringLiteral(
                   "violation of PRIMARY or UNIQUE KEY constraint \"PK_T\" on table \"T\" - Problematic "
                   "key value is (\"ID\" = 1)")
            << QStringLiteral("-803") << 335544665
            << QStringLiteral(
                   "violation of PRIMARY or UNIQUE KEY constraint \"PK_T\" on table \"T\"\nProblematic "
                   "key value is (\"ID\" = 1)");
        QTest::newRow("deadlock")
            << QStringLiteral(
                   "deadlock - update conflicts with concurrent update - concurrent transaction number "
                   "is 20")
            << QStringLiteral("-913") << 335544336
            << QStringLiteral(
                   "deadlock\nupdate conflicts with concurrent update\nconcurrent transaction number is 20");
        // "Dynamic SQL Error" on the first line decides the code, whatever follows. An unknown
        // table and an unknown column therefore share 335544569, and it takes the SQLCODE or the
        // later lines to tell them apart.
        QTest::newRow("tabela desconhecida")
            << QStringLiteral(
                   "Dynamic SQL Error - SQL error code = -204 - Table unknown - XYZ - At line 1, column 15")
            << QStringLiteral("-204") << 335544569
            << QStringLiteral(
                   "Dynamic SQL Error\nSQL error code = -204\nTable unknown\nXYZ\nAt line 1, column 15");
        // The number after "exception" varies, so the text is matched by its beginning, but
        // together with SQLCODE -836. The row two below begins with the same word and has -901,
        // and must give 0.
        QTest::newRow("exceção do banco")
            << QStringLiteral("exception 1 - E_X - texto") << QStringLiteral("-836") << 335544517
            << QStringLiteral("exception 1\nE_X\ntexto");
        QTest::newRow("permissão negada")
            << QStringLiteral("no permission for USAGE access to EXCEPTION E_X") << QStringLiteral("-551")
            << 335544352 << QStringLiteral("no permission for USAGE access to EXCEPTION E_X");
        QTest::newRow("'exception' com outro SQLCODE")
            << QStringLiteral("exception handling failed") << QStringLiteral("-901") << 0
            << QStringLiteral("exception handling failed");
        QTest::newRow("texto que o programa não conhece")
            << QStringLiteral("something new") << QStringLiteral("-901") << 0
            << QStringLiteral("something new");
        // The word alone does not make it an error of Firebird: with the native code 1205 the
        // result is 0, while the deadlock row above, with -913, gives 335544336.
        QTest::newRow("não veio do Firebird")
            << QStringLiteral("deadlock") << QStringLiteral("1205") << 0 << QStringLiteral("deadlock");
    }

    void codigoIsc()
    {
        QFETCH(QString, textoBanco);
        QFETCH(QString, nativo);
        QFETCH(int, codigo);
        QFETCH(QString, mensagem);
        const ErroBanco e(erroFirebird(textoBanco, nativo));
        // QCOMPARE wants the same type on both sides and codigoIsc() is compared as a long, hence
        // the conversion of the int from the table.
        QCOMPARE(e.codigoIsc(), long(codigo));
        QCOMPARE(e.mensagem(), mensagem);
        QCOMPARE(QString::fromStdString(e.what()), mensagem);
    }

    void tratarErro_data()
    {
        // These rows run without a suite INI, so the rules that read the database fail in them.
        // The first digit of a row's name is the rule that it is about.
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QStringList>("caixas");
        QTest::addColumn<bool>("encerra");

        const QString deadlock = QStringLiteral("deadlock\nupdate conflicts with concurrent update");
        QTest::newRow("2 deadlock") << deadlock << QStringList{regra2(deadlock)} << true;
        // The rules do not exclude one another. "deadlock" on the second line sets off rule 2 and
        // "PK_" sets off rule 5, so two boxes are expected in the order of the rules, with still a
        // single request to end the program.
        const QString deadlockPk =
            QStringLiteral("lock conflict on no wait transaction\ndeadlock\nviolation of "
                           "PRIMARY or UNIQUE KEY constraint \"PK_CADCLI\"");
        QTest::newRow("2 e 5 deadlock com PK_")
            << deadlockPk << QStringList{regra2(deadlockPk), regra5(deadlockPk)} << true;
        // The piece shown starts at the name that was recognised and runs to the first quote, that
        // quote included. The message has no opening quote, and none is expected in the result.
        QTest::newRow("3 checagem")
            << QStringLiteral(
                   "Operation violates CHECK constraint VALOR_MENOR_ANULADO\" on view or table \"ANULA\"")
            << QStringList{regra3(QStringLiteral("\nVALOR_MENOR_ANULADO\""))} << false;
        QTest::newRow("4 chave estrangeira FK_TCEMT_X")
            << QStringLiteral("violation of FOREIGN KEY constraint \"FK_TCEMT_X\" on table \"TCEMT_LEI\"")
            << QStringList{regra4(QStringLiteral("\nFK_TCEMT_X\""))} << false;
        // "fk_" in lower case is accepted, and without a closing quote the piece goes on to the
        // end of the message: "fk_tcemt_y on table T".
        QTest::newRow("4 sem aspas vai ao fim")
            << QStringLiteral("violation of fk_tcemt_y on table T")
            << QStringList{regra4(QStringLiteral("\nfk_tcemt_y on table T"))} << false;
        // Duplicate in a unique index: no name with "PK_" appears in it, yet it belongs to rule 5
        // as well.
        const QString indice =
            QStringLiteral("attempt to store duplicate value (visible to active transactions) in "
                           "unique index \"UNQ_LEI\"");
        QTest::newRow("5 índice único") << indice << QStringList{regra5(indice)} << false;
        QTest::newRow("6 obrigatório")
            << QStringLiteral("Field 'NOME' must have a value") << QStringList{regra6()} << false;
        const QString coluna = QStringLiteral("Dynamic SQL Error\nColumn unknown\nVALOR");
        QTest::newRow("7 coluna") << coluna << QStringList{regra7(coluna)} << false;
        QTest::newRow("9 nenhuma regra") << QStringLiteral("Erro qualquer")
                                         << QStringList{regra9(QStringLiteral("Erro qualquer"))} << false;
        // All in capitals, accents included, the sentence is not recognised as that of rule 8 and
        // falls to rule 9.
        const QString acentos = QStringLiteral("OPERAÇÃO NÃO PERMITIDA, BANCO DE DADOS BLOQUEADO!");
        QTest::newRow("8 só com acentos minúsculos") << acentos << QStringList{regra9(acentos)} << false;
        QTest::newRow("8 sem banco conta como não tratada")
            << MSG_BLOQUEIO << QStringList{regra9(MSG_BLOQUEIO)} << false;
        // Sets off two rules: "FK_X" gives the box of rule 4, cut at the quote, and "Falha
        // catastrófica" leads to rule 8, which cannot read the database here. That failure adds
        // the box of rule 9 even though another rule has already shown one.
        const QString fkBloqueio = QStringLiteral("FK_X\" - Falha catastrófica");
        QTest::newRow("8 falha depois de outra regra")
            << fkBloqueio << QStringList{regra4(QStringLiteral("\nFK_X\"")), regra9(fkBloqueio)} << false;
        QTest::newRow("1 sem banco conta como não tratada")
            << MSG_DETALHE << QStringList{regra9(MSG_DETALHE)} << false;
        // One of the four names is not enough for rule 1.
        const QString umSo = QStringLiteral("UNQ1_DESCON_DETALHE");
        QTest::newRow("1 exige os quatro nomes") << umSo << QStringList{regra9(umSo)} << false;
        // A failure the engine words only in its own terms: the cause and what to do first, its text after.
        QTest::newRow("9 permissão negada pelo banco")
            << MSG_SEM_USO << QStringList{regra9(CAUSA_SEM_USO + DETALHE_MOTOR + MSG_SEM_USO)} << false;
    }

    void tratarErro()
    {
        QFETCH(QString, mensagem);
        QFETCH(QStringList, caixas);
        QFETCH(bool, encerra);
        Cena cena;
        // The answer has to be true in each row, also when the message ended in rule 9.
        QVERIFY(Tratar_Erro(mensagem));
        QCOMPARE(cena.caixas(), caixas);
        QCOMPARE(cena.encerramentos, encerra ? 1 : 0);
        // Rows that end the program are followed by rows that must not, so this also fails if a
        // request stays behind from an earlier row.
        QCOMPARE(encerramentoSolicitado(), encerra);
        // The screen gets to paint before every box.
        QStringList ordem;
        // Builds the order expected for the number of boxes: two boxes give "*", "caixa", "*",
        // "caixa". An event run left out, or one too many, makes the lists differ.
        for (qsizetype i = 0; i < caixas.size(); ++i)
            ordem << QStringLiteral("*") << QStringLiteral("caixa");
        QCOMPARE(cena.gravador.ordem, ordem);
    }

    // Rules 1 and 8 read the exercise database through a connection of their own.
    void tratarErroComBanco_data()
    {
        // The commands in preparo change the copy before the message is handled; an empty list
        // uses the template as it is.
        QTest::addColumn<QStringList>("preparo");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QStringList>("caixas");

        // The blanks around N are deliberate: the value has to be trimmed before it is compared.
        // The next row does the same check with the other parameter, as either one at N is enough.
        QTest::newRow("1 receita detalhada N")
            << QStringList{QStringLiteral(
                   "UPDATE CONFIG_VORN SET VALOR = ' N ' WHERE PARAMETRO = 'RECEITA_DETALHE'")}
            << MSG_DETALHE << QStringList{regra1(MSG_DETALHE)};
        QTest::newRow("1 conta de pagamento N")
            << QStringList{QStringLiteral(
                   "UPDATE CONFIG_VORN SET VALOR = 'N' WHERE PARAMETRO = 'CTA_PAG_DESCO'")}
            << MSG_DETALHE << QStringList{regra1(MSG_DETALHE)};
        // With both parameters at S the message counts as handled but shows nothing: not the box
        // of rule 1, and not that of rule 9 either. Deleting the rows of the table, as in the next
        // row, has the same result.
        QTest::newRow("1 ambos S: tratada sem caixa") << QStringList{} << MSG_DETALHE << QStringList{};
        QTest::newRow("1 sem parâmetros: tratada sem caixa")
            << QStringList{QStringLiteral("DELETE FROM CONFIG_VORN")} << MSG_DETALHE << QStringList{};
        // A table that does not exist makes the query itself fail, unlike one without rows. The
        // rule then counts as not having handled the message, which goes to rule 9.
        QTest::newRow("1 tabela ausente conta como não tratada")
            << QStringList{QStringLiteral("DROP TABLE CONFIG_VORN")} << MSG_DETALHE
            << QStringList{regra9(MSG_DETALHE)};
        QTest::newRow("8 banco bloqueado")
            << QStringList{QStringLiteral("UPDATE CADCLI SET BLOQBANCO = 'S', BLOQNOME = 'MARIA', BLOQMSG = "
                                          "'Fechamento do mês'")}
            << MSG_BLOQUEIO
            << QStringList{regra8Bloqueado(QStringLiteral("MARIA"), QStringLiteral("Fechamento do mês"),
                                           MSG_BLOQUEIO)};
        // With the database readable and not locked, the box holds the bare message, without the
        // opening words of rule 9.
        QTest::newRow("8 banco livre mostra a mensagem")
            << QStringList{} << QStringLiteral("Falha catastrófica")
            << QStringList{erro(QStringLiteral("Falha catastrófica"))};
    }

    void tratarErroComBanco()
    {
        QFETCH(QStringList, preparo);
        QFETCH(QString, mensagem);
        QFETCH(QStringList, caixas);
        // The copy, the INI and the prepared data must be in place before Tratar_Erro is called,
        // since rules 1 and 8 open the database through the INI. executar has closed its
        // connection by then, so the check at the end speaks for the connection of the rule.
        const QString banco = prepararInstalacao();
        QVERIFY(!banco.isEmpty());
        QVERIFY(executar(banco, preparo));
        Cena cena;
        QVERIFY(Tratar_Erro(mensagem));
        QCOMPARE(cena.caixas(), caixas);
        QCOMPARE(cena.encerramentos, 0);
        // The rule closed and removed its own connection.
        QVERIFY(QSqlDatabase::connectionNames().isEmpty());
    }

    // Errors raised by real statements on a copy of the template database.
    void errosReais_data()
    {
        // Here the engine itself produces the errors, which ties the texts typed by hand in the
        // other tables to what it really says.
        QTest::addColumn<QStringList>("preparo");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("codigoIsc");
        QTest::addColumn<int>("codigoSql");
        QTest::addColumn<QString>("inicio");          // first lines of the message
        QTest::addColumn<QString>("caixaTratador");   // "B1:x", "B2:x", "B4" or the table's text
        QTest::addColumn<QString>("regraTratarErro"); // 4, 5, 7

        // The template already holds this module and parameter, so the insert repeats the primary
        // key.
        QTest::newRow("chave primária")
            << QStringList{}
            << QStringLiteral("INSERT INTO CONFIG_VORN (MODULO, PARAMETRO, VALOR) VALUES ('CONTAS', "
                              "'RECEITA_DETALHE', 'X')")
            << 335544665 << -803
            << QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint \"PK_CONFIG_VORN\"")
            << QStringLiteral("Chave Primária já existente. Regitro não pode ser duplicado")
            << QStringLiteral("5");
        // The parent table is created empty, so a child that points at 99 breaks the constraint.
        // Its name FK_TCEMT_X is the one that errosReais expects to see cut out in the box of rule
        // 4.
        QTest::newRow("chave estrangeira")
            << QStringList{QStringLiteral("CREATE TABLE TESTE_PAI (ID INTEGER NOT NULL PRIMARY KEY)"),
                           QStringLiteral(
                               "CREATE TABLE TESTE_FILHO (ID INTEGER NOT NULL, PAI INTEGER, CONSTRAINT "
                               "FK_TCEMT_X FOREIGN KEY (PAI) REFERENCES TESTE_PAI (ID))")}
            << QStringLiteral("INSERT INTO TESTE_FILHO (ID, PAI) VALUES (1, 99)") << 335544466 << -530
            << QStringLiteral("violation of FOREIGN KEY constraint \"FK_TCEMT_X\" on table \"TESTE_FILHO\"")
            << QStringLiteral(
                   "Este registro não pode ser excluído porque\rExistem outros que dependem dele e que "
                   "não foram excluídos")
            << QStringLiteral("4");
        // The empty last column stands for rule 9: AppException knows an unknown table, but no
        // rule of Tratar_Erro claims it.
        QTest::newRow("tabela inexistente")
            << QStringList{} << QStringLiteral("SELECT * FROM TCEMT_NAO_EXISTE") << 335544569 << -204
            << QStringLiteral("Dynamic SQL Error\nSQL error code = -204\nTable unknown\nTCEMT_NAO_EXISTE")
            << QStringLiteral("B1:TCEMT_NAO_EXISTE") << QString();
        // Same ISC code as an unknown table, but SQLCODE -206. Both handlers have a rule for it,
        // each with its own text.
        QTest::newRow("coluna desconhecida")
            << QStringList{} << QStringLiteral("SELECT VALOR FROM CADCLI") << 335544569 << -206
            << QStringLiteral("Dynamic SQL Error\nSQL error code = -206\nColumn unknown\nVALOR")
            << QStringLiteral("B2:VALOR") << QStringLiteral("7");
    }

    void errosReais()
    {
        QFETCH(QStringList, preparo);
        QFETCH(QString, sql);
        QFETCH(int, codigoIsc);
        QFETCH(int, codigoSql);
        QFETCH(QString, inicio);
        QFETCH(QString, caixaTratador);
        QFETCH(QString, regraTratarErro);

        // The copy goes straight into the temporary folder and no INI is written, so the program
        // cannot find it by itself; the statements reach it through the path.
        const QString banco = copiarBancoModelo(m_dir->path());
        QVERIFY(!banco.isEmpty());
        QVERIFY(executar(banco, preparo));
        const std::unique_ptr<ErroBanco> e = erroDe(banco, sql);
        QVERIFY(e);
        QCOMPARE(e->codigoIsc(), long(codigoIsc));
        QCOMPARE(e->codigoSql(), codigoSql);
        // Just the beginning is compared, since the engine adds details after it, such as the
        // position in the statement. The full text is printed if the check fails.
        QVERIFY2(e->mensagem().startsWith(inicio), qPrintable(e->mensagem()));

        // Decodes the column: "B1:TCEMT_NAO_EXISTE" loses its first three characters and the rest
        // is the name of the table in textoB1. A value without either prefix is the whole text of
        // the box.
        QString esperada;
        if (caixaTratador.startsWith(u"B1:"))
            esperada = info(textoB1(caixaTratador.mid(3)), ESTRUTURA);
        else if (caixaTratador.startsWith(u"B2:"))
            esperada = info(textoB2(caixaTratador.mid(3)), ESTRUTURA);
        else
            esperada = info(caixaTratador);
        {
            // A scene of its own for AppException, gone before the next one begins. Otherwise the
            // boxes of the two handlers would add up, and the saved actions would be put back in
            // the wrong order.
            Cena cena;
            AppException(std::make_exception_ptr(*e));
            QCOMPARE(cena.caixas(), QStringList{esperada});
        }

        Cena cena;
        // The same error, now as plain text: Tratar_Erro gets no codes and must find the rule in
        // the message alone.
        Tratar_Erro(e->mensagem());
        const QString msg = e->mensagem();
        QStringList caixas;
        if (regraTratarErro == u"4")
            caixas = {regra4(QStringLiteral("\nFK_TCEMT_X\""))};
        else if (regraTratarErro == u"5")
            caixas = {regra5(msg)};
        else if (regraTratarErro == u"7")
            caixas = {regra7(msg)};
        else
            caixas = {regra9(msg)};
        QCOMPARE(cena.caixas(), caixas);
    }

    // Failures the engine words only in its own terms, said in Portuguese; any other text is left to the
    // handler's rules (empty cause).
    void falhasDoMotor_data()
    {
        // An expected cause that is empty means that the text is not one of these failures and
        // stays with the rules of the handlers.
        QTest::addColumn<QString>("textoDoBanco");
        QTest::addColumn<QString>("causa");
        const QString f = QStringLiteral("/dados/VORN2017.FDB");
        // clang-format off
        QTest::newRow("em uso por outro programa") << QStringLiteral("I/O error during \"lock\" operation for file \"%1\"\nDatabase already opened with engine instance, incompatible with current").arg(f) << QStringLiteral("O banco de dados \"%1\" está em uso por outro programa neste computador, que o abriu sem servidor: assim, só um programa por vez pode abri-lo.\rFeche o outro programa (ou o outro remessa-lote) e tente novamente.").arg(f);
        QTest::newRow("bytes quaisquer") << QStringLiteral("file %1 is not a valid database").arg(f) << QStringLiteral("O arquivo \"%1\" não é um banco de dados do sistema.").arg(f);
        // Differs from the row above in what the cause adds: the engine found the file shorter
        // than it needs, so the sentence says that it is empty or incomplete.
        QTest::newRow("arquivo vazio") << QStringLiteral("I/O error during \"read\" operation for file \"%1\"\nFile size is less than expected").arg(f) << QStringLiteral("O arquivo \"%1\" não é um banco de dados do sistema: está vazio ou incompleto.").arg(f);
        QTest::newRow("outra versão") << QStringLiteral("unsupported on-disk structure for file %1; found 11.2, support 12.0").arg(f) << QStringLiteral("O arquivo \"%1\" é um banco de dados de outra versão do Firebird, que este programa não abre.").arg(f);
        // The third line of the engine's text decides the reason, and its own words are kept in
        // brackets after the Portuguese ones. The operation on the first line chooses the verb:
        // gravar, abrir or ler.
        QTest::newRow("limite de tamanho na gravação") << QStringLiteral("I/O error during \"write\" operation for file \"%1\"\nError while trying to write to file\nFile too large").arg(f) << QStringLiteral("O banco de dados não conseguiu gravar o arquivo \"%1\": o arquivo passou do tamanho máximo que o sistema permite ao programa (File too large).").arg(f);
        QTest::newRow("disco cheio na gravação") << QStringLiteral("I/O error during \"write\" operation for file \"%1\"\nError while trying to write to file\nNo space left on device").arg(f) << QStringLiteral("O banco de dados não conseguiu gravar o arquivo \"%1\": não há espaço livre no disco (No space left on device).").arg(f);
        QTest::newRow("sem permissão ao abrir") << QStringLiteral("I/O error during \"open\" operation for file \"%1\"\nError while trying to open file\nPermission denied").arg(f) << QStringLiteral("O banco de dados não conseguiu abrir o arquivo \"%1\": sem permissão de acesso (Permission denied).").arg(f);
        // Without a third line there is no reason to give, and the sentence ends after the file
        // name.
        QTest::newRow("leitura sem causa") << QStringLiteral("I/O error during \"read\" operation for file \"%1\"\nError while trying to read from file").arg(f) << QStringLiteral("O banco de dados não conseguiu ler o arquivo \"%1\".").arg(f);
        // Begins with "no permission for", like the missing privileges below, but concerns the
        // file itself. It must get the advice about write access, not an example of GRANT.
        QTest::newRow("somente leitura") << QStringLiteral("no permission for read-write access to database %1").arg(f) << QStringLiteral("O arquivo \"%1\" é somente leitura ou está num disco somente leitura, e o programa precisa gravar nele.\rLibere a gravação no arquivo (ou copie-o para um disco que aceite gravação) e tente novamente.").arg(f);
        QTest::newRow("desligado pelo administrador") << QStringLiteral("database %1 shutdown").arg(f) << QStringLiteral("O banco de dados \"%1\" foi desligado pelo administrador do banco de dados, e o programa não pode abri-lo.\rPeça ao administrador do banco de dados que o coloque de volta em funcionamento (gfix -online) e tente novamente.").arg(f);
        // Contains all of the text in the row above, so the longer form has to be recognised as
        // such to say that the shutdown is still going on. The extra line after it plays no part
        // in the cause.
        QTest::newRow("sendo desligado pelo administrador") << QStringLiteral("database %1 shutdown in progress\nIProvider::attachDatabase failed when loading mapping cache").arg(f) << QStringLiteral("O banco de dados \"%1\" está sendo desligado pelo administrador do banco de dados, e o programa não pode abri-lo.\rPeça ao administrador do banco de dados que o coloque de volta em funcionamento (gfix -online) e tente novamente.").arg(f);
        // The client library says the same when it ends the connections itself (a stop asked of the program).
        QTest::newRow("conexão encerrada: não é só o administrador") << QStringLiteral("connection shutdown") << QString();
        // A privilege of SQL the program's user lacks, whatever the object: which privilege, on what, and how the
        // administrator grants it; the user by name when the engine gives it.
        QTest::newRow("sem direito na tabela: não é o arquivo") << QStringLiteral("no permission for SELECT access to TABLE CADCLI\nEffective user is JAXSFKD5") << semPermissao(QStringLiteral(" \"JAXSFKD5\""), QStringLiteral("SELECT (leitura) na tabela \"CADCLI\""), QStringLiteral("GRANT SELECT ON CADCLI TO JAXSFKD5"));
        QTest::newRow("exceção de um gatilho") << MSG_SEM_USO << CAUSA_SEM_USO;
        // The name is split at the dot: "RECTAB.N1" gives the table RECTAB and the column N1. The
        // example then names the column in brackets after the privilege: GRANT UPDATE (N1) ON
        // RECTAB.
        QTest::newRow("coluna") << QStringLiteral("no permission for UPDATE access to COLUMN RECTAB.N1") << semPermissao(QString(), QStringLiteral("UPDATE (alteração) na coluna \"N1\" da tabela \"RECTAB\""), QStringLiteral("GRANT UPDATE (N1) ON RECTAB TO <usuário>"));
        QTest::newRow("gerador") << QStringLiteral("no permission for USAGE access to GENERATOR GEN_LEI") << semPermissao(QString(), QStringLiteral("USAGE (uso) no gerador \"GEN_LEI\""), QStringLiteral("GRANT USAGE ON GENERATOR GEN_LEI TO <usuário>"));
        QTest::newRow("procedimento") << QStringLiteral("no permission for EXECUTE access to PROCEDURE SP_SALDO") << semPermissao(QString(), QStringLiteral("EXECUTE (execução) no procedimento \"SP_SALDO\""), QStringLiteral("GRANT EXECUTE ON PROCEDURE SP_SALDO TO <usuário>"));
        // The kind of object has two words here, so the name cannot simply be taken as the second
        // word after "to".
        QTest::newRow("conjunto de caracteres") << QStringLiteral("no permission for USAGE access to CHARACTER SET WIN1252") << semPermissao(QString(), QStringLiteral("USAGE (uso) no conjunto de caracteres \"WIN1252\""), QStringLiteral("GRANT USAGE ON CHARACTER SET WIN1252 TO <usuário>"));
        // For a kind or a privilege without a Portuguese name the engine's words are used as they
        // are, with no translation in brackets, so the user still gets a cause and a usable
        // example.
        QTest::newRow("objeto e privilégio que o programa não nomeia") << QStringLiteral("no permission for ALTER access to FILTER F_X") << semPermissao(QString(), QStringLiteral("ALTER no objeto \"FILTER F_X\""), QStringLiteral("GRANT ALTER ON FILTER F_X TO <usuário>"));
        QTest::newRow("chave primária: não é desta tabela") << QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint \"PK_X\" on table \"X\"") << QString();
        QTest::newRow("texto vazio") << QString() << QString();
        // clang-format on
    }

    void falhasDoMotor()
    {
        QFETCH(QString, textoDoBanco);
        QFETCH(QString, causa);
        // Without a cause the explanation must be empty too, not the engine's text alone: an empty
        // result is what marks a text that was not recognised.
        QCOMPARE(causaFalhaBanco(textoDoBanco), causa);
        // The engine's text follows as the detail.
        QCOMPARE(explicarFalhaBanco(textoDoBanco),
                 causa.isEmpty()
                     ? QString()
                     : causa + QStringLiteral("\r\rMensagem do banco de dados:\r") + textoDoBanco);
    }

    // Files that are not a database of the suite, and a database the engine may only read, opened as the
    // program opens its database: the message says so, with the engine's text after it.
    void arquivoQueNaoEBanco_data()
    {
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<QFile::Permissions>("permissoes");
        QTest::addColumn<QString>("causa");
        const QFile::Permissions gravavel = QFile::ReadOwner | QFile::WriteOwner;
        // Filled by a generator with a fixed start, so the "random" bytes are the same in each run
        // and a failure can be repeated. The start must not be zero, since shifts and
        // exclusive-ors would then give zeros for ever. The 64 KB also keep this row away from the
        // cause for files that are too short.
        QByteArray aleatorio(64 * 1024, Qt::Uninitialized);
        quint32 x = 2463534242u;
        for (char &c : aleatorio) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            c = char(x);
        }
        QTest::newRow("bytes quaisquer")
            << aleatorio << gravavel << QStringLiteral("não é um banco de dados do sistema.");
        QTest::newRow("arquivo vazio")
            << QByteArray() << gravavel
            << QStringLiteral("não é um banco de dados do sistema: está vazio ou incompleto.");
        // A few readable bytes get the same cause as an empty file: the length is what the engine
        // complains about first.
        QTest::newRow("texto curto") << QByteArray("[VORN]\r\nAno=2017\r\n") << gravavel
                                     << QStringLiteral(
                                            "não é um banco de dados do sistema: está vazio ou incompleto.");
        // chmod 444. The engine refuses it as root too: for root it looks at the write bits itself.
        QFile modelo(caminhoBancoModelo());
        QTest::newRow("banco somente leitura")
            << (modelo.open(QIODevice::ReadOnly) ? modelo.readAll() : QByteArray())
            << (QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther)
            << QStringLiteral("é somente leitura ou está num disco somente leitura, e o programa precisa "
                              "gravar nele.\rLibere a gravação no arquivo");
    }

    void arquivoQueNaoEBanco()
    {
        QFETCH(QByteArray, conteudo);
        QFETCH(QFile::Permissions, permissoes);
        QFETCH(QString, causa);
        const QString arquivo = m_dir->path() + QStringLiteral("/NAO_E_BANCO.FDB");
        QFile::remove(arquivo);
        {
            // The block closes the file, and so writes its contents out, before the permissions
            // change and the engine opens it. The permissions come after the writing, because a
            // file already made read-only could refuse it.
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(conteudo) == conteudo.size());
        }
        QVERIFY(QFile::setPermissions(arquivo, permissoes));
        ConfiguracaoConexao c;
        c.banco = arquivo;
        c.usuario = QStringLiteral("SYSDBA");
        QString mensagem;
        {
            // The connection object lives in this block so that it is gone when removeDatabase is
            // called with its name.
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("nao_e_banco"));
            try {
                abrirBanco(db, c);
            } catch (const ErroAplicacao &e) {
                mensagem = e.mensagem();
            } catch (const ErroBanco &e) {
                // The failure is expected as an ErroAplicacao with the explained text. The prefix
                // makes the check below fail if a bare ErroBanco arrives, and shows in the output
                // which of the two it was. If nothing is thrown, the message stays empty and fails
                // as well.
                mensagem = QStringLiteral("ErroBanco: ") + e.mensagem();
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("nao_e_banco"));
        // Checks the start of the message, because the expected cause of the read-only row stops
        // halfway through its sentence and the engine's text follows.
        QVERIFY2(mensagem.startsWith(QStringLiteral("O arquivo \"%1\" %2").arg(arquivo, causa)),
                 qPrintable(mensagem));
        QVERIFY2(mensagem.contains(QStringLiteral("\r\rMensagem do banco de dados:\r")),
                 qPrintable(mensagem));
    }

    // Two users change the same row: the second save meets the first one's committed change.
    void conflitoEntreDuasConexoes()
    {
        const QString banco = copiarBancoModelo(m_dir->path());
        QVERIFY(!banco.isEmpty());
        std::unique_ptr<ErroBanco> e;
        {
            QSqlDatabase a = abrirBancoEmbutido(banco, QStringLiteral("usuarioA"));
            QSqlDatabase b = abrirBancoEmbutido(banco, QStringLiteral("usuarioB"));
            QVERIFY(a.isOpen() && b.isOpen());
            // Both transactions begin before either one writes, and the order matters: B goes on
            // seeing the row as it was before A's commit, so its own change meets a newer version
            // and is refused. Begun after the commit, B would see A's value and its update would
            // succeed.
            QVERIFY(a.transaction());
            QVERIFY(b.transaction());
            const QString sql =
                QStringLiteral("UPDATE CONFIG_VORN SET VALOR = '%1' WHERE PARAMETRO = 'RECEITA_DETALHE'");
            {
                QSqlQuery qa(a);
                QVERIFY(qa.exec(sql.arg(QStringLiteral("A"))));
            }
            // A has committed and the change is final, so B gets the conflict at once instead of
            // waiting for A to finish.
            QVERIFY(a.commit());
            {
                QSqlQuery qb(b);
                QVERIFY(!qb.exec(sql.arg(QStringLiteral("B"))));
                // Copied while the query is alive; the block, the rollback and the closing of the
                // connections all come before the error is used.
                e = std::make_unique<ErroBanco>(qb.lastError());
            }
            // Ends B's transaction after the refused update, so that nothing is pending when the
            // connection is closed.
            b.rollback();
        }
        fecharConexao(QStringLiteral("usuarioA"));
        fecharConexao(QStringLiteral("usuarioB"));

        QCOMPARE(e->codigoIsc(), 335544336L);
        QCOMPARE(e->codigoSql(), -913);
        QVERIFY2(
            e->mensagem().startsWith(QStringLiteral("deadlock\nupdate conflicts with concurrent update")),
            qPrintable(e->mensagem()));
        {
            Cena cena;
            // The two handlers treat the same conflict differently. AppException finds no entry
            // for it in the code table, shows the general box and lets the program go on.
            AppException(*e);
            QCOMPARE(cena.caixas(), QStringList{info(textoB4(e->mensagem()))});
            QCOMPARE(cena.encerramentos, 0);
        }
        Cena cena;
        // Tratar_Erro recognises "deadlock" in the text, shows the box of rule 2 and asks once for
        // the end of the program.
        Tratar_Erro(e->mensagem());
        QCOMPARE(cena.caixas(), QStringList{regra2(e->mensagem())});
        QCOMPARE(cena.encerramentos, 1);
    }
};

} // namespace

// Runs without a graphical application, which is enough because the boxes go to the recorder in
// Cena and no window is opened. The moc output is included below because the class with Q_OBJECT
// is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TstTrataErros)
#include "tst_trataerros.moc"
