/*
 * Runs one generation of the load from the confirm click to the closing message. BtnConfirmaClick
 * drives three stages: preChecagens validates the choices and the data and creates the engine,
 * gerar builds the parameters and calls the generators, and encerrar writes the MD5 list and picks
 * the result. A refusal shows its message and throws Abortar, which unwinds to BtnConfirmaClick.
 * Checks that write to the log set m_falhou instead, so the generators are skipped but the closing
 * stage still shows the log. The stages share m_ctx, m_motor, m_ano, m_entidade and m_pastaSaida,
 * which preChecagens must fill before gerar reads them.
 */
#include "ExecucaoCarga.h"

#include "AppException.h"
#include "ArquivoIni.h"
#include "BaseDados.h"
#include "CaminhoDB.h"
#include "CodigosAplic.h"
#include "DadosAplic2017.h"
#include "Decimal.h"
#include "ErroAplicacao.h"
#include "Excecoes.h"
#include "Funcoes.h"
#include "GravadorConsultas.h"
#include "LogGeracao.h"
#include "MotorGeracao.h"
#include "PastaReferencia.h"
#include "ProvedorDados.h"
#include "RegistroGeradores.h"
#include "SistemaArquivos.h"
#include "TiposCarga.h"
#include "TransacaoGravacao.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

// Ends the run at once; the message (if any) was shown already.
struct ExecucaoCarga::Abortar {
};

namespace
{

// Keys of the [TCEMT] section of TCEMTPARAM.INI. Each holds a list of CGC numbers separated by
// ";", and an installation has the options when its own number is in the list.
const QString CHAVE_OPCOES = QStringLiteral("CGC_OPCOES_ENTIDADE");
const QString CHAVE_LIQUIDACAO = QStringLiteral("CGC_LIQUIDACAO_PERIODO");
const QString CHAVE_LEI_CARGO = QStringLiteral("CGC_LEI_CARGO_COM_ZEROS");

// Splits on ";" and trims the pieces, so "11; 22;;" gives "11" and "22". Blank pieces are dropped,
// so the list holds no empty entry that a blank CGC could match.
QStringList listaCgc(const QString &texto)
{
    QStringList r;
    for (const QString &s : texto.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!s.trimmed().isEmpty())
            r.append(s.trimmed());
    return r;
}

// A table name or key field of the system's own tables: letters, digits and "_" only, so that it can
// stand in a statement as a fixed fragment.
bool identificadorValido(const QString &s)
{
    // The first character must be a letter, so a leading digit or underscore is refused; "$" is
    // accepted from the second character on. The expression is static so that it is compiled once.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    return re.match(s).hasMatch();
}

// The codes a reference table has for the exercise, compared as texts without surrounding blanks (the
// court's files write some codes as numbers, some as texts).
QSet<QString> codigosDoExercicio(const TabelaMemoria &t, const QString &ano, const QString &campo)
{
    // Both columns are looked up by name once, before the loop, and the rows are then read by
    // index.
    const int cAno = t.campoObrigatorio(QStringLiteral("EXERCICIO"));
    const int cCodigo = t.campoObrigatorio(campo);
    QSet<QString> codigos;
    // Rows of other exercises are left out, so a code the court dropped for this year counts as
    // absent. The year is compared as text: "2017" matches "2017 " but not "17".
    for (int r = 0; r < t.quantidade(); ++r)
        if (t.texto(r, cAno).trimmed() == ano)
            codigos.insert(t.texto(r, cCodigo).trimmed());
    return codigos;
}

// "#,##0.00" with the regional settings the program keeps: thousands point, decimal comma.
QString formatoMilhares(const Decimal &valor)
{
    // The sign is taken off before the points go in. With it, "-123" would count as four
    // characters and come out as "-.123".
    const QString t = valor.paraTexto(2, QLatin1Char(','));
    const bool negativo = t.startsWith(QLatin1Char('-'));
    const QString corpo = negativo ? t.mid(1) : t;
    const int virgula = int(corpo.indexOf(QLatin1Char(',')));
    QString inteiro = corpo.left(virgula);
    // Works from the right, so an insertion does not shift the positions still to come: "1234567"
    // gets a point at 4, then at 1, and becomes "1.234.567"; with its decimals, 1234567.5 reads
    // "1.234.567,50". A part of three digits or fewer never enters the loop.
    for (int i = int(inteiro.size()) - 3; i > 0; i -= 3)
        inteiro.insert(i, QLatin1Char('.'));
    return (negativo ? QStringLiteral("-") : QString()) + inteiro + corpo.mid(virgula);
}

} // namespace

// ---- installations of the per-entity options ------------------------------------------------------------

InstalacoesOpcoes InstalacoesOpcoes::lerConfiguracao()
{
    // Without the INI file the three lists stay empty, and aplicar then answers "N" for every
    // option it sets.
    InstalacoesOpcoes r;
    const QString arquivo = CaminhoDB(QStringLiteral("D")) + QStringLiteral("TCEMTPARAM.INI");
    if (!SistemaArquivos::existeArquivo(arquivo))
        return r;
    ArquivoIni ini(arquivo);
    r.todasAsOpcoes = listaCgc(ini.lerTexto(QStringLiteral("TCEMT"), CHAVE_OPCOES));
    r.liquidacaoPorPeriodo = listaCgc(ini.lerTexto(QStringLiteral("TCEMT"), CHAVE_LIQUIDACAO));
    r.leiDoCargoComZeros = listaCgc(ini.lerTexto(QStringLiteral("TCEMT"), CHAVE_LEI_CARGO));
    return r;
}

// Overwrites the nine layout options in the given object, whatever they held before. The first
// list switches eight of them together; the settlement option can also be switched by a list of
// its own, and the one for the post's law depends on its own list alone.
void InstalacoesOpcoes::aplicar(OpcoesCarga &opcoes, const QString &cgc) const
{
    // The list entries were trimmed when read, so the number is trimmed as well. The match is
    // exact text: a number written with punctuation in one place and without it in the other does
    // not match.
    const QString c = cgc.trimmed();
    const QString valor =
        (!c.isEmpty() && todasAsOpcoes.contains(c)) ? QStringLiteral("S") : QStringLiteral("N");
    opcoes.CkTratarEmpenhoGlobal = valor;
    opcoes.CkOrcamentoPorModalidadeDeAplicacao = valor;
    opcoes.CkZeroADireitaNaUnidade = valor;
    opcoes.CkZeroAEsquerdaNaContaBancaria = valor;
    opcoes.CkAutorizacaoDaLiquidacaoPorPeriodo = valor;
    opcoes.CkZeroADireitaNoProjetoAtividade = valor;
    opcoes.CkNumeroAditivoDiferenciado = valor;
    opcoes.CkNumeroBemMovelDiferenciado = valor;
    // Must come after the general assignment above, which would otherwise put the "N" back. It can
    // raise the option to "S" but does not lower it.
    if (!c.isEmpty() && liquidacaoPorPeriodo.contains(c))
        opcoes.CkAutorizacaoDaLiquidacaoPorPeriodo = QStringLiteral("S");
    opcoes.CkZeroAEsquerdaNaLeiDoCargo =
        (!c.isEmpty() && leiDoCargoComZeros.contains(c)) ? QStringLiteral("S") : QStringLiteral("N");
}

// ---- the run ----------------------------------------------------------------------------------------------

ExecucaoCarga::ExecucaoCarga(ContextoGeracao &ctx, TDM &dm, TDMAplic2017 &dados, RegistroGeradores &registro,
                             NotificadorGeracao &notificador, const PoliticaGeracao &politica)
    : m_ctx(ctx), m_dm(dm), m_dados(dados), m_registro(registro), m_notificador(notificador),
      m_politica(politica)
{
}

// Defined here, where MotorGeracao is a complete type, because destroying the engine held by
// m_motor needs its full definition.
ExecucaoCarga::~ExecucaoCarga() = default;

// Does not return: it throws in all cases, so callers may rely on the tested condition in the
// lines after the call. An empty message ends the run without showing anything and leaves
// m_ultimaMensagem as it was.
void ExecucaoCarga::abortar(const QString &mensagem, TipoMensagem tipo, const QString &titulo)
{
    if (!mensagem.isEmpty()) {
        m_ultimaMensagem = mensagem;
        m_notificador.mensagem(mensagem, tipo, titulo);
    }
    // Abortar does not derive from std::exception, so the handlers for database and file errors do
    // not take a refusal for a failure.
    throw Abortar{};
}

namespace
{

// A SELECT with its values bound, into a table (amounts exact). Throws ErroBanco.
TabelaMemoria consultar(const QSqlDatabase &banco, const QString &sql, const QVariantList &parametros = {})
{
    return ProvedorDados::consultar(banco, sql, parametros);
}

// Reads the number from the first four characters of the entity's text: "0012 - X" gives 12. The
// code has to fill those four places or be padded with blanks, since "12 - X" is cut to "12 -",
// which is no number and gives nullopt.
std::optional<int> numeroEntidade(const QString &textoEntidade)
{
    bool ok = false;
    const int n = textoEntidade.left(4).trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

} // namespace

// Normalizes the system's own tables before the checks that read them. It throws when the
// transaction cannot be opened, before any of the updates runs, or when the commit fails.
void ExecucaoCarga::FazAjustes()
{
    // The three updates run in one transaction. As always, a failed update does not stop the run: the
    // installation row's update reports the failure, the organ and unit updates fail silently (a code cut
    // to two characters that collides with another keeps its three characters), and what did go through
    // is committed.
    static const char *const AJUSTES[] = {
        "UPDATE CADCLI A SET A.TCEMT_CONTA = 'C' WHERE A.TCEMT_CONTA <> 'C' ",
        "UPDATE TABORGAO D SET D.ORGAO = substring(D.ORGAO FROM 1 FOR 2) WHERE CHAR_LENGTH(D.ORGAO) > 2",
        "UPDATE TABUNIDADE D SET D.ORGAO = substring(D.ORGAO FROM 1 FOR 2) WHERE CHAR_LENGTH(D.ORGAO) > 2",
    };
    QSqlDatabase banco = m_dm.Conexao();
    TransacaoGravacao transacao(m_dm, TransacaoGravacao::Aberta::Manter);
    if (!transacao.ativa())
        throw ErroBanco(transacao.erro());
    bool primeiro = true;
    for (const char *sql : AJUSTES) {
        QSqlQuery q(banco);
        // The statement is executed on the left of "&&" so that it runs on every pass; the right
        // side only decides whether a failure is reported. Swapped, the second and third updates
        // would not run at all.
        if (!q.exec(QString::fromLatin1(sql)) && primeiro)
            m_notificador.mensagem(
                QStringLiteral("Erro no processo de gravação do registro.\rTente Novamente!"));
        primeiro = false;
    }
    transacao.confirmarOuFalhar();
}

// Deletes the older rows of each group that shares the same key fields and keeps the one with the
// highest CODIGO. For rows 3, 7 and 9 with one key, 3 and 7 are deleted and 9 stays. It returns
// true or throws; the result is never false. The table must have a numeric CODIGO column, as rows
// are deleted by it.
bool ExecucaoCarga::VerificaDuplicidade(const QString &tabela, const QString &chaves)
{
    // The key fields come in one text separated by ";", for example "DD_NUMERO;DD_EXERCICIO". At
    // least one is required: with none, all rows would fall into a single group and all but one
    // would be deleted.
    const QStringList campos = chaves.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // Table and field names cannot be bound as parameters and are joined into the statement as
    // text, so they are checked before any SQL is built.
    if (!identificadorValido(tabela) || campos.isEmpty())
        throw ErroAplicacao(QStringLiteral("Tabela ou campos inválidos na verificação de duplicidade."));
    for (const QString &c : campos)
        if (!identificadorValido(c))
            throw ErroAplicacao(QStringLiteral("Tabela ou campos inválidos na verificação de duplicidade."));

    QSqlDatabase banco = m_dm.Conexao();
    // Read in key order, so that the last row of a group is the one with the highest CODIGO; that one stays.
    const TabelaMemoria t =
        consultar(banco, QStringLiteral("SELECT CODIGO, ") + campos.join(QStringLiteral(", ")) +
                             QStringLiteral(" FROM ") + tabela + QStringLiteral(" ORDER BY CODIGO"));
    // For each key, the CODIGO that would stay if the reading ended here.
    QHash<QString, qlonglong> ultimoDoGrupo;
    QList<qlonglong> excluir;
    for (int r = 0; r < t.quantidade(); ++r) {
        QStringList partes;
        // Column 0 is CODIGO, so the key starts at 1. A null is written as "\x01" to keep it apart
        // from an empty text, while two nulls count as equal. Trailing blanks are cut, so a padded
        // value and the same value without padding fall into one group.
        for (int c = 1; c < t.quantidadeCampos(); ++c)
            partes.append(t.nulo(r, c) ? QStringLiteral("\x01") : semBrancosFinais(t.texto(r, c)));
        // The fields are joined with a control character, so that "1" + "23" and "12" + "3" give
        // different keys.
        const QString chave = partes.join(QChar(0x1F));
        const qlonglong codigo = t.valor(r, 0).toLongLong();
        auto it = ultimoDoGrupo.find(chave);
        if (it != ultimoDoGrupo.end()) {
            // The CODIGO held so far has a newer row after it and goes to the delete list; the
            // current one takes its place.
            excluir.append(it.value());
            it.value() = codigo;
        } else {
            ultimoDoGrupo.insert(chave, codigo);
        }
    }
    // Without duplicates no transaction is opened.
    if (excluir.isEmpty())
        return true;

    TransacaoGravacao transacao(m_dm, TransacaoGravacao::Aberta::Manter);
    if (!transacao.ativa())
        throw ErroBanco(transacao.erro());
    {
        // The inner block ends the query's life before the transaction is confirmed below.
        QSqlQuery q(banco);
        const bool preparado =
            q.prepare(QStringLiteral("DELETE FROM ") + tabela + QStringLiteral(" WHERE CODIGO = ?"));
        // One prepared statement serves all the deletions, with a new value bound on each pass.
        // The first failure leaves by exception before confirmarOuFalhar is reached.
        for (qlonglong codigo : std::as_const(excluir)) {
            if (preparado)
                q.addBindValue(codigo);
            if (!preparado || !q.exec()) {
                // The error is copied before finish(), because finish() can reset the query's last
                // error.
                const QSqlError erro = q.lastError();
                q.finish();
                throw ErroBanco(erro);
            }
        }
    }
    transacao.confirmarOuFalhar();
    return true;
}

namespace
{

// Turns "dd.MM.yyyy" into a date that can be bound to a query. Text in another form gives an
// invalid QDate, so callers must write day and month with two digits.
QDate dataPonto(const QString &texto)
{
    return QDate::fromString(texto.trimmed(), QStringLiteral("dd.MM.yyyy"));
}

// Reads the single amount of a SUM query. SUM over no rows gives one row holding null, which
// counts as zero here, as does an empty result. Rounding to two places, half away from zero, turns
// 10.005 into 10.01 and -10.005 into -10.01, so the two totals can be compared exactly.
Decimal totalDe(const TabelaMemoria &t)
{
    if (t.quantidade() == 0 || t.nulo(0, 0))
        return Decimal(0);
    return Decimal::deTexto(t.texto(0, 0)).arredondado(2, Decimal::Arredondamento::MetadeLongeDoZero);
}

// The first amount is printed as the accounts module's total and the second as the journal's, so
// the arguments must keep that order. Lines are broken with "\r", as in the other messages of the
// run.
QString linhaTotais(const Decimal &a, const Decimal &b)
{
    return QStringLiteral("MÓDULO CONTAS           = ") + formatoMilhares(a) + QStringLiteral("\r") +
           QStringLiteral("MÓDULO DIÁRIO-APLIC = ") + formatoMilhares(b) + QStringLiteral("\r") +
           QString(75, QLatin1Char('-'));
}

} // namespace

// Both statements must return one amount and have exactly three "?" in the order first day, last
// day, entity. m_entidade must be set before the call. On a difference it shows the two totals and
// returns false without throwing; the callers then throw Abortar themselves, as the message is
// already on the screen.
bool ExecucaoCarga::confrontar(const QString &primeiro, const QString &ultimo, const QString &sqlContas,
                               const QString &sqlDiario, const QString &cabecalho)
{
    // With this option ticked the totals are not even read, and the comparison counts as passed.
    if (m_ctx.opcoes().CheckIgnoraRecDes)
        return true;
    const QVariantList parametros{dataPonto(primeiro), dataPonto(ultimo), m_entidade};
    QSqlDatabase banco = m_dm.Conexao();
    const Decimal a = totalDe(consultar(banco, sqlContas, parametros));
    const Decimal b = totalDe(consultar(banco, sqlDiario, parametros));
    // There is no tolerance: after the rounding, a difference of 0.01 is enough to refuse.
    if (a == b)
        return true;
    m_ultimaMensagem = cabecalho + linhaTotais(a, b);
    m_notificador.mensagem(m_ultimaMensagem, TipoMensagem::Aviso);
    return false;
}

// Compares the budget revenue entered in RECEIT with credits minus debits of the journal accounts
// starting with 4 or 9, leaving out entries with IE 33 or 34. Subtracting the debits lets
// reversals in the journal lower its total. Both bounds are inclusive, so passing the same date
// twice compares that one day.
bool ExecucaoCarga::CONFRONTA_RECEITA_CONTAS_CONDIA_TCE(const QString &primeiro, const QString &ultimo)
{
    return confrontar(
        primeiro, ultimo,
        QStringLiteral("SELECT   SUM(VAREC)TOTAL FROM   RECEIT INNER JOIN RECDIS ON "
                       "RECDIS.FICHA = RECEIT.FICHA WHERE   RECEIT.DTLAN >= ? "
                       "  AND RECEIT.DTLAN <= ?   AND EXTRA = 'N'   AND "
                       "RECDIS.EMPRESA = ?"),
        QStringLiteral("SELECT   SUM(CREDI) - SUM(DEBIT) TOTAL FROM   CONDIA_TCE "
                       "WHERE   DATAE >= ?   AND DATAE <= ?   AND (BALCO LIKE "
                       "'4%' OR BALCO LIKE '9%')   AND IE NOT IN ('33','34') "
                       "  AND UG = ?"),
        QStringLiteral("Receitas orçamentárias lançadas no periodo não estão atualizadas no diário Razão.\r"
                       "Efetue novamente no diário razão os lançamentos de rotina do periodo!\r\r"
                       "-----------TOTAL ORÇAMENTÁRIO DE RECEITAS------------------\r"));
}

// Compares the commitments of five types in DESPES with the journal credits on accounts starting
// with 82221. Unlike the revenue side, debits are not subtracted, and entries with IE 1 and 2 are
// left out along with 33 and 34.
bool ExecucaoCarga::CONFRONTA_DESPESA_CONTAS_CONDIA_TCE(const QString &primeiro, const QString &ultimo)
{
    return confrontar(
        primeiro, ultimo,
        QStringLiteral("SELECT   SUM(DESPES.VADEM)TOTAL FROM   DESPES   INNER JOIN DESDIS ON DESDIS.FICHA = "
                       "DESPES.FICHA WHERE   DESPES.DATAE >= ?   AND DESPES.DATAE <= ?   AND EXTRA = 'N' "
                       "  AND TPEM IN ('OR','GL','ES','AD','AN')   AND VADEM <> 0   AND DESDIS.EMPRESA = ?"),
        QStringLiteral("SELECT   SUM(CREDI) TOTAL FROM   CONDIA_TCE WHERE   DATAE "
                       ">= ?   AND DATAE <= ?   AND BALCO LIKE '82221%'   AND IE "
                       "NOT IN ('33','34', '1', '2')   AND UG = ?"),
        QStringLiteral(
            "Despesas orçamentárias (OR,GL,ES,AD,AN) lançadas no periodo não estão atualizadas no "
            "diário Razão. \rEfetue novamente no diário razão os lançamentos de rotina do periodo!\r\r"
            "-----------TOTAL ORÇAMENTÁRIO DE DESPESAS EMPENHADAS-------\r"));
}

// The inner try covers the generators, whose failures end as ErroGeracao with the load folder
// filled in. The outer one takes refusals and errors from the other stages, which end as
// Interrompida. A normal end returns what encerrar decided. An exception that is neither Abortar
// nor a std::exception is rethrown once the screen is restored.
ResultadoExecucao ExecucaoCarga::BtnConfirmaClick(const EscolhasCarga &escolhas)
{
    // Without a screen an empty one stands in, so the calls below need no null test.
    TelaExecucao &tela = m_tela ? *m_tela : m_telaVazia;
    m_falhou = false;
    m_ultimaMensagem.clear();
    bool aguardeAberto = false;
    ResultadoExecucao resultado;

    // What every way out of the run leaves on the screen: wait notice closed, normal cursor, "Fechar".
    auto restaurarTela = [&] {
        // Clears aguardeAberto as it goes, so a second call, for instance after an error while the
        // final message is shown, does not close the wait notice twice.
        tela.cursorEspera(false);
        tela.botaoFechar(QStringLiteral("Fechar"), true);
        if (aguardeAberto)
            tela.aguarde(false);
        aguardeAberto = false;
        tela.execucaoParada();
    };

    try {
        try {
            preChecagens(escolhas);
            aguardeAberto = true; // opened with the run's engine (iniciarMotor)
        } catch (...) {
            // preChecagens drops the old engine first and opens the wait notice right after making
            // the new one, so an existing engine tells that the notice was opened. A refusal
            // before that point leaves no notice to close.
            aguardeAberto = m_motor != nullptr;
            throw;
        }

        // A check that logged errors set m_falhou: the generators are skipped, and encerrar still
        // runs to show and save the log.
        if (!m_falhou) {
            try {
                gerar(escolhas);
            } catch (const Abortar &) {
                // A refusal inside gerar is not a generation error. It goes on to the outer
                // handler, which ends the run as Interrompida without a second message.
                throw;
            } catch (const std::exception &e) {
                tela.cursorEspera(false);
                // The file being generated when the error came is marked in the list before the
                // message appears, so the user can see where the run stopped.
                m_motor->marcarLinhaAtual(ImagemEstado::CriadoComErros);
                QString texto;
                // The program's own exceptions carry their text as a QString and are asked first;
                // what() serves the rest of the std::exception family.
                if (const auto *eb = dynamic_cast<const ErroBanco *>(&e))
                    texto = eb->mensagem();
                else if (const auto *ea = dynamic_cast<const ErroAplicacao *>(&e))
                    texto = ea->mensagem();
                else
                    texto = QString::fromStdString(e.what());
                // The screen is restored before the message, so that the notice does not stay open
                // behind it.
                restaurarTela();
                m_ultimaMensagem =
                    QStringLiteral("Erro na Geração dos Arquivos!\r\rDescrição do Erro: ") + texto;
                m_notificador.mensagem(m_ultimaMensagem, TipoMensagem::Erro, QStringLiteral("Erro"));
                resultado.fim = FimExecucao::ErroGeracao;
                resultado.mensagem = m_ultimaMensagem;
                // The folder of this run even when its parameters were not whole yet.
                resultado.pastaCarga = m_pastaSaida + m_motor->arquivoAtual().Pasta;
                return resultado;
            }
        }
        // Stands outside the inner try: an error while closing, such as a load folder that cannot
        // be created, goes to the outer handlers and ends as Interrompida.
        resultado = encerrar();
        restaurarTela();
        tela.fimExecucao();
        return resultado;
    } catch (const Abortar &) {
        restaurarTela();
    } catch (const std::exception &e) {
        // A database or file error outside the generators (pre-checks, adjustments, the log file): the
        // program's handler explains it; the run ends as after a refused pre-check.
        restaurarTela();
        AppException(e);
        m_ultimaMensagem = QString::fromStdString(e.what());
    } catch (...) {
        // Of a kind the run does not know: it goes on to the program's handler, the screen restored.
        restaurarTela();
        throw;
    }
    // Reached after a refusal or after an error already passed to AppException. m_ultimaMensagem
    // is empty when the run was ended without a message.
    resultado.fim = FimExecucao::Interrompida;
    resultado.mensagem = m_ultimaMensagem;
    resultado.falhou = m_falhou;
    return resultado;
}

// Runs the checks in a fixed order, since later steps read what earlier ones stored: the engine
// before anything that logs, definirPastas before the checks on the folder and the options,
// m_entidade before the comparisons, and the emptied log before the checks that write to it. Most
// checks refuse by throwing; the last two, on sources and organs, log their findings and set
// m_falhou.
void ExecucaoCarga::preChecagens(const EscolhasCarga &escolhas)
{
    TelaExecucao &tela = m_tela ? *m_tela : m_telaVazia;
    // Drops the engine of an earlier run. BtnConfirmaClick also relies on this to know whether a
    // failure came before or after the wait notice.
    m_motor.reset();
    const int tipo = escolhas.tipoCarga;

    // The form's options; the installation's layout options and the reference folder complete them below.
    OpcoesCarga opcoes = m_ctx.opcoes();

    QSqlDatabase banco = m_dm.Conexao();
    // Comes before the engine is made, so a refusal here leaves the log and the progress of the
    // last run untouched.
    verificarEventosContabeis(banco);
    iniciarMotor(tela);
    const EntidadeEscolhida entidade = lerEntidade(banco, escolhas);
    // The installation row serves the level-of-detail check too: the adjustments below do not touch it.
    const TabelaMemoria cli = lerInstalacao(banco, opcoes);
    // Has to run before verificaOrgaos, which reports organ codes longer than two characters: the
    // cut made here leaves for that report just the codes that could not be shortened.
    FazAjustes();
    if (entidade.tipo == QLatin1String("1"))
        verificarReceitasDeducao(banco);
    // Stores the complete options in the context and fills m_pastaSaida. verificarEscolhas needs
    // the folder and confrontar reads the options from the context, so neither may run earlier.
    definirPastas(escolhas, opcoes);
    verificarEscolhas(escolhas, tela);

    // The choices are saved once they have passed verificarEscolhas, so a refused folder or kind
    // of load is not written.
    tela.gravaINI();
    // An installation table without rows counts as a missing level of detail.
    if (cli.quantidade() == 0 || cli.texto(0, QStringLiteral("TCEMT_NIVELDETALHA")).trimmed().isEmpty())
        abortar(QStringLiteral("Nivel de Detalhamento não informado!\rEntre no menu \"Configurações > "
                               "Gerais\" e informe!!!"));
    // A blank entity was refused by verificarEscolhas; what is caught here is a text whose first
    // four characters are not a number.
    if (!entidade.numero)
        abortar(QStringLiteral("Selecione a Entidade!"));
    m_entidade = *entidade.numero;

    // Loads that open the exercise: the first day's revenue and expenditure against the journal.
    if (tipo == PecasPlanejamento || tipo == CargaInicial) {
        // The same day is passed as start and end, for example "01.01.2017", in the form dataPonto
        // reads. When the revenue differs, the expenditure is not compared, so the user sees one
        // message at a time.
        const QString dia = QStringLiteral("01.01.") + m_ano;
        if (!CONFRONTA_RECEITA_CONTAS_CONDIA_TCE(dia, dia) || !CONFRONTA_DESPESA_CONTAS_CONDIA_TCE(dia, dia))
            throw Abortar{};
    }

    m_ctx.Codtce = entidade.codigoTce;
    m_ctx.TIpoENT = entidade.tipo;
    // Documents with the same number, exercise and month are reduced to the one with the highest
    // CODIGO before any generator can read them.
    VerificaDuplicidade(QStringLiteral("TCEMT_DOCDIVERSOS"),
                        QStringLiteral("DD_NUMERO;DD_EXERCICIO;DD_MESCOMPETENCIA"));
    // Empties the log, so it must stand before the checks below, whose entries would otherwise be
    // lost.
    iniciarLogEProgresso();
    // Applies to the monthly load alone, and stops the run at once instead of logging.
    if (tipo == CargaMensal)
        verificarRestosAPagar(banco);
    if ((tipo == PecasPlanejamento || tipo == CargaInicial || tipo == CargaMensal ||
         tipo == CargaEnvioImediato) &&
        m_ctx.opcoes().CheckFonteRecurso)
        verificaFontesRecurso();

    // From here on the run can be cancelled.
    tela.cursorEspera(true);
    tela.botaoFechar(QStringLiteral("Cancelar"), true);
    // Cleared so that a value left by an earlier run is not seen by this one.
    m_ctx.LicitacaoTIPO.clear();

    if (tipo == PecasPlanejamento || tipo == CargaInicial || tipo == CargaMensal ||
        tipo == CargaEnvioImediato)
        verificaOrgaos();
}

// One such entry anywhere in the journal is enough to refuse, whatever its year or entity.
void ExecucaoCarga::verificarEventosContabeis(const QSqlDatabase &banco)
{
    // A July entry under the event the accounting events of an older version used: the routine entries of
    // the month must be made again with the current events.
    if (consultar(banco, QStringLiteral("select sequencia from condia_tce where evento = '02.R.99.03' and "
                                        "extract(month from datae) = '07' "))
            .quantidade() > 0)
        abortar(QStringLiteral("Atualize os eventos contabeis para a vrs. 8.21.0.572 e efetue novamente o "
                               "lançamento de rotina para o mês de referencia!!!"),
                TipoMensagem::Personalizada);
}

// Makes the engine first and opens the wait notice after it, the order BtnConfirmaClick counts on
// when it restores the screen.
void ExecucaoCarga::iniciarMotor(TelaExecucao &tela)
{
    m_motor = std::make_unique<MotorGeracao>(m_ctx, m_dados, m_dm, m_notificador, m_politica);
    tela.inicioExecucao();
    tela.aguarde(true);
    // The counters live in the context and outlast a run. ErrosGeral must start at zero because
    // the checks and encerrar decide by it whether the run has errors.
    m_ctx.ErroIgnorado = 0;
    m_ctx.ErrosGeral = 0;
    // A stop asked for in an earlier run would otherwise make encerrar treat this one as
    // cancelled.
    m_ctx.Parar = false;
    if (m_politica.mostraTela) {
        m_notificador.rotuloErrosEncontrados(QStringLiteral("..."));
        m_notificador.rotuloErrosIgnorados(QStringLiteral("..."));
    }
}

// Gives three possible answers: no number when the text has none; a number with empty code and
// type when TABEMPRESA has no such row; or all three. It refuses nothing itself, as preChecagens
// tests the number later.
ExecucaoCarga::EntidadeEscolhida ExecucaoCarga::lerEntidade(const QSqlDatabase &banco,
                                                            const EscolhasCarga &escolhas)
{
    // Read now, with its type; the court code goes into the context once every check has passed.
    EntidadeEscolhida r;
    r.numero = numeroEntidade(escolhas.entidade);
    if (r.numero) {
        const TabelaMemoria t =
            consultar(banco,
                      QStringLiteral("SELECT COALESCE(COD_TCE,0) AS CODTCE, Tipo FROM TABEMPRESA WHERE "
                                     "EMPRESA = ?"),
                      {*r.numero});
        if (t.quantidade() > 0) {
            r.codigoTce = t.texto(0, 0).trimmed();
            r.tipo = t.texto(0, 1).trimmed();
        }
    }
    return r;
}

// Stores the exercise and the CGC of the first CADCLI row and completes opcoes in place. With no
// row both stay empty, and the returned table lets preChecagens refuse the run. The options are
// not yet in the context here; definirPastas puts them there.
TabelaMemoria ExecucaoCarga::lerInstalacao(const QSqlDatabase &banco, OpcoesCarga &opcoes)
{
    // The exercise, the client's registration number and, from it, the installation's layout options.
    TabelaMemoria cli = consultar(banco, QStringLiteral("select * from cadcli"));
    m_ano = cli.quantidade() > 0 ? cli.texto(0, QStringLiteral("MEXER")).trimmed() : QString();
    m_ctx.vsCGC = cli.quantidade() > 0 ? cli.texto(0, QStringLiteral("CGC")).trimmed() : QString();
    // A year already chosen in the options is kept; the installation's exercise fills just an
    // empty one.
    if (opcoes.AnoAtu.isEmpty())
        opcoes.AnoAtu = m_ano;
    // A list given from outside takes the place of the INI file, which is then not read.
    const InstalacoesOpcoes instalacoes =
        m_instalacoesFixas ? m_instalacoes : InstalacoesOpcoes::lerConfiguracao();
    instalacoes.aplicar(opcoes, m_ctx.vsCGC);
    return cli;
}

void ExecucaoCarga::verificarReceitasDeducao(const QSqlDatabase &banco)
{
    // An entity of type 1 deducts revenue: the deductions must be set up in the budget and tied to the
    // court's codes.
    const TabelaMemoria rec =
        consultar(banco, QStringLiteral("select distinct SUBSTRING(A.codre_ref FROM 1 FOR 2) AS \"REC\" from "
                                        "recorc_deducoes a order by codre"));
    // No deductions at all, or a first row with a blank code, both mean that the budget was not
    // set up.
    if (rec.quantidade() == 0 || rec.texto(0, 0).trimmed().isEmpty())
        abortar(QStringLiteral("Receitas de Dedução não configurados no Orçamento.\rConfigurar em: Módulo "
                               "Orçamento > Receita > Orçamento,\rLocalizar códigos de receita iniciados com "
                               "95 e alterar Receitas Deduzidas."),
                TipoMensagem::Personalizada);
    // A single deduction without the court's code is enough to refuse.
    if (consultar(banco,
                  QStringLiteral("select * from recorc_deducoes where cod_tce is null or cod_tce = '' "))
            .quantidade() > 0)
        abortar(QStringLiteral("Receitas de Dedução não relacionadas com o Código do TCE.\rConfigurar em: "
                               "T.Contas > Configurações > Receita,\rCompletar informações na Aba Deduções."),
                TipoMensagem::Personalizada);
}

void ExecucaoCarga::definirPastas(const EscolhasCarga &escolhas, OpcoesCarga &opcoes)
{
    // A folder typed without its final separator would have the load folder's name glued to its own:
    // "\x\saida" would write into the sibling "\x\saidaCARGA MENSAL (...)".
    m_pastaSaida = SistemaArquivos::comSeparadorFinal(escolhas.local);
    if (m_politica.mostraTela)
        m_notificador.listaLimpa();
    // The reference folder comes from the function set on the object, if there is one, and
    // otherwise from the program's own search.
    opcoes.PathAplic = m_pastaReferencia ? m_pastaReferencia() : VerSeTemProgAplic();
    // The options are whole from here on: the form's ticks, the installation's layout options, the
    // program's year and the reference folder.
    m_ctx.definirOpcoes(opcoes);
    // An empty path ends the run without a message from here, so the result carries an empty text.
    if (opcoes.PathAplic.isEmpty())
        abortar(QString());
}

void ExecucaoCarga::verificarEscolhas(const EscolhasCarga &escolhas, TelaExecucao &tela)
{
    if (escolhas.entidade.trimmed().isEmpty())
        abortar(QStringLiteral("Selecione a Entidade!"));
    // The output folder must already exist; it is not created here. This refusal does not go
    // through abortar because the folder choice has to open between the message and the end of the
    // run.
    if (m_pastaSaida.trimmed().isEmpty() || !SistemaArquivos::existePasta(m_pastaSaida)) {
        m_ultimaMensagem = QStringLiteral("Local onde o Arquivo será gerado Inexistente!");
        m_notificador.mensagem(m_ultimaMensagem);
        tela.escolherPasta();
        throw Abortar{};
    }
    if (!tipoCargaValido(escolhas.tipoCarga))
        abortar(QStringLiteral("Selecione pelo menos 1(um) tipo de arquivo a ser gerado!"));
}

// Must run after iniciarMotor, since it works on the engine's log and progress, and before the
// first check that logs.
void ExecucaoCarga::iniciarLogEProgresso()
{
    // The log of the last run goes, the new one starts empty and is saved at once.
    LogGeracao::apagarArquivo();
    m_motor->iniciarExecucao();
    m_motor->salvarLogErros();
    m_motor->log().tabela().esvaziar();

    // One step for each ticked file and one for the end.
    int marcados = 0;
    for (const ItemListaXML &item : std::as_const(m_ctx.CheckXML))
        if (item.marcado)
            ++marcados;
    // With five files ticked the progress has six steps; the last is taken by encerrar, so a run
    // without errors does not show as complete before its closing work.
    m_motor->iniciarProgresso(1 + marcados);
}

void ExecucaoCarga::verificarRestosAPagar(const QSqlDatabase &banco)
{
    // Commitments carried over from earlier years need the earlier year's unit, economic category and
    // function: the first kind missing stops the run and lists them.
    struct Restos {
        // A fixed SQL condition placed after the "AND" of the query. It is plain ASCII, while the
        // message holds accents and is therefore read as UTF-8.
        const char *condicao;
        const char *mensagem;
    };
    static const Restos RESTOS[] = {
        {"A.CODLO_ANT IS NULL", "Existem Empenhos de Restos à Pagar sem a Unidade/Executora ou "
                                "Orçamentária do Exercício Anterior!!!"},
        {"A.CATEC_ANT IS NULL", "Existem Empenhos de Restos à Pagar sem a Categoria Econômica do Exercício "
                                "Anterior!!!"},
        {"A.CFPRO_ANT IS NULL",
         "Existem Empenhos de Restos à Pagar sem a Funcional do Exercício Anterior!!!"},
    };
    // The kinds are tested in the order of the table. abortar throws at the first one with rows,
    // so a second kind comes to light on the next run, once the first is corrected.
    for (const Restos &r : RESTOS) {
        const TabelaMemoria t = consultar(
            banco,
            QStringLiteral("SELECT   A.* FROM   DESPES A   INNER JOIN DESDIS B ON B.FICHA = A.FICHA WHERE "
                           "  SUBSTRING(B.BALCO FROM 1 FOR 4) = '3211'   AND ") +
                QString::fromLatin1(r.condicao) + QStringLiteral(" "));
        if (t.quantidade() == 0)
            continue;
        // The numbers are joined into the message, so that commitments 15 and 22 read "Empenhos =>
        // 15, 22".
        QStringList empenhos;
        for (int i = 0; i < t.quantidade(); ++i)
            empenhos.append(t.texto(i, QStringLiteral("NEMPG")).trimmed());
        abortar(QString::fromUtf8(r.mensagem) + QStringLiteral("\r\n\r\nEmpenhos => ") +
                empenhos.join(QStringLiteral(", ")) +
                QStringLiteral("\r\n\r\nVerifique os Empenhos listados e verifique tambem em Configurações > "
                               "Restos à Pagar, se esta parametrizado!!!"));
    }
}

// Makes two passes: budget against execution, then the sources against the court's tables.
// Findings go to the log and set m_falhou instead of stopping, so that one run lists them all. It
// needs m_entidade, m_ano and the options already in place.
void ExecucaoCarga::verificaFontesRecurso()
{
    QSqlDatabase banco = m_dm.Conexao();
    MotorGeracao &motor = *m_motor;

    // Budget against execution, over every entity.
    {
        // IS DISTINCT FROM treats two nulls as equal and a null as different from a value. With
        // "<>" a source filled on one side and null on the other would slip through.
        const TabelaMemoria t = consultar(
            banco,
            QStringLiteral(
                "SELECT CAST('Ficha de DESPESA' AS VARCHAR(20)) AS TIPO, A.FICHA, A.FONINDUSO, A.FONGRUPO, "
                "A.FONCODIGO, A.FONRO FROM DESORC A INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
                "WHERE (A.FONINDUSO IS DISTINCT FROM B.FONINDUSO OR A.FONGRUPO IS DISTINCT FROM B.FONGRUPO "
                "OR A.FONCODIGO IS DISTINCT FROM B.FONCODIGO OR A.FONRO IS DISTINCT FROM B.FONRO) "
                "UNION ALL "
                "SELECT CAST('Ficha de RECEITA' AS VARCHAR(20)) AS TIPO, A.FICHA, A.FONINDUSO, A.FONGRUPO, "
                "A.FONCODIGO, A.FONRO FROM RECORC A INNER JOIN RECDIS B ON B.FICHA = A.FICHA "
                "WHERE (A.FONINDUSO IS DISTINCT FROM B.FONINDUSO OR A.FONGRUPO IS DISTINCT FROM B.FONGRUPO "
                "OR A.FONCODIGO IS DISTINCT FROM B.FONCODIGO OR A.FONRO IS DISTINCT FROM B.FONRO) "
                "ORDER BY 1, 2"));
        for (int r = 0; r < t.quantidade(); ++r) {
            // There is no real file at this point, so a descriptive name is set as the current
            // file for the entries that follow.
            m_motor->arquivoAtual().ArqXML = QStringLiteral("FONTE DE RECURSO");
            const QString fonte = t.texto(r, QStringLiteral("FONINDUSO")).trimmed() + QLatin1Char('.') +
                                  t.texto(r, QStringLiteral("FONGRUPO")).trimmed() + QLatin1Char('.') +
                                  t.texto(r, QStringLiteral("FONCODIGO")).trimmed() + QLatin1Char('.') +
                                  STRZERO(t.texto(r, QStringLiteral("FONRO")).trimmed(), 6);
            motor.Log(QStringLiteral("A Fonte de Recurso \"(") + fonte + QStringLiteral(")\" da ") +
                          t.texto(r, QStringLiteral("TIPO")).trimmed() +
                          QStringLiteral(" no Orçamento está diferente da execução (Contas). Ficha: \"") +
                          t.texto(r, QStringLiteral("FICHA")).trimmed() + QStringLiteral("\""),
                      QStringLiteral(
                          "Entre no Modulo Orçamento ou no Modulo Contas e iguale as fontes de recurso."),
                      0);
        }
        // ErrosGeral counts over the whole run, and no check that logs comes before this one, so a
        // value above zero here comes from this pass.
        if (m_ctx.ErrosGeral > 0)
            m_falhou = true;
        // Cleared so that later entries are not filed under this name.
        m_motor->arquivoAtual().ArqXML.clear();
    }

    // Sources of the entity against the court's tables.
    {
        const QVariant e = m_entidade;
        // The source number as six digits: 1234 becomes "001234" and a null becomes "000000". %1
        // takes the column, and the trailing blank keeps the alias apart from the FROM that
        // follows.
        const QString fonro = QStringLiteral(
            "CAST(LPAD(COALESCE(CAST(%1 AS VARCHAR(6)), '0'), 6, '0') AS VARCHAR(6)) AS DESTREC_CODIGO ");
        // A UNION takes its column names from the first SELECT, so the aliases given there serve
        // all six branches, which must keep the same order of columns. Branches without a
        // commitment put '0' in EMPENHO, and the bank account branch puts the account number in
        // FICHA. The entity is bound once per branch, hence six values.
        const TabelaMemoria t = consultar(
            banco,
            QStringLiteral(
                "SELECT CAST('Empenho de Restos a Pagar no Contas' AS VARCHAR(40)) AS TIPO, A.EMPRESA, "
                "CAST(A.NEMPG AS VARCHAR(20)) AS EMPENHO, CAST(A.FICHA AS VARCHAR(20)) AS FICHA, "
                "A.FRI AS DRIDS_CODIGO, A.FRG AS DRGRP_CODIGO, A.FRC AS DRESP_CODIGO, ") +
                fonro.arg(QStringLiteral("A.FONRO")) +
                QStringLiteral(
                    "FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA WHERE A.VADEM > 0 AND "
                    "B.EXTRA = 'S' AND SUBSTRING(B.BALCO FROM 1 FOR 4) = '3211' AND A.EMPRESA = ? "
                    "UNION ALL "
                    "SELECT CAST('Ficha de DESPESA no Contas' AS VARCHAR(40)), A.EMPRESA, "
                    "CAST('0' AS VARCHAR(20)), CAST(A.FICHA AS VARCHAR(20)), A.FONINDUSO, A.FONGRUPO, "
                    "A.FONCODIGO, ") +
                fonro.arg(QStringLiteral("A.FONRO")) +
                QStringLiteral(
                    "FROM DESDIS A WHERE A.FICHA_EXTRA IS NULL AND A.EMPRESA = ? "
                    "UNION ALL "
                    "SELECT CAST('Ficha de RECEITA no Contas' AS VARCHAR(40)), A.EMPRESA, "
                    "CAST('0' AS VARCHAR(20)), CAST(A.FICHA AS VARCHAR(20)), A.FONINDUSO, A.FONGRUPO, "
                    "A.FONCODIGO, ") +
                fonro.arg(QStringLiteral("A.FONRO")) +
                QStringLiteral(
                    "FROM RECDIS A WHERE A.FICHA_EXTRA IS NULL AND A.EMPRESA = ? "
                    "UNION ALL "
                    "SELECT CAST('Ficha de DESPESA no Orçamento' AS VARCHAR(40)), A.EMPRESA, "
                    "CAST('0' AS VARCHAR(20)), CAST(A.FICHA AS VARCHAR(20)), A.FONINDUSO, A.FONGRUPO, "
                    "A.FONCODIGO, ") +
                fonro.arg(QStringLiteral("A.FONRO")) +
                QStringLiteral(
                    "FROM DESORC A WHERE A.EMPRESA = ? "
                    "UNION ALL "
                    "SELECT CAST('Ficha de RECEITA no Orçamento' AS VARCHAR(40)), A.EMPRESA, "
                    "CAST('0' AS VARCHAR(20)), CAST(A.FICHA AS VARCHAR(20)), A.FONINDUSO, A.FONGRUPO, "
                    "A.FONCODIGO, ") +
                fonro.arg(QStringLiteral("A.FONRO")) +
                QStringLiteral(
                    "FROM RECORC A WHERE A.EMPRESA = ? "
                    "UNION ALL "
                    "SELECT CAST('Conta Corrente' AS VARCHAR(40)), D.EMPRESA, CAST('0' AS VARCHAR(20)), "
                    "CAST(C.CONTAC AS VARCHAR(20)), D.FONINDUSO, D.FONGRUPO, D.FONCODIGO, ") +
                fonro.arg(QStringLiteral("D.FONRO")) +
                QStringLiteral("FROM DESCON C INNER JOIN DESCON_DETALHE D ON D.CONTA = C.CONTA WHERE") +
                CodigosAplic::contaNaoCaixa(QStringLiteral("C")) +
                QStringLiteral("AND D.EMPRESA = ? ORDER BY 1, 2, 3"),
            {e, e, e, e, e, e});

        if (t.quantidade() > 0) {
            m_motor->arquivoAtual().ArqXML = QStringLiteral("TODOS");
            const QString dica =
                QStringLiteral("Verifique a Fonte de Recurso da Ficha respeitando a tabela padrão do APLIC.");
            // The lines can be thousands (every ficha and every commitment carried over): each court
            // table is read and turned into a set of the exercise's codes once, when first needed.
            QHash<QString, QSet<QString>> codigosPorTabela;
            // Sets are kept by table name alone, so a table must be asked for with the same field
            // each time. The result is a reference into the hash and may become invalid when
            // another table is inserted; use it before the next call.
            auto codigosDe = [&](const QString &tabela, const QString &campo) -> const QSet<QString> & {
                auto it = codigosPorTabela.find(tabela);
                if (it == codigosPorTabela.end())
                    it = codigosPorTabela.insert(
                        tabela, codigosDoExercicio(motor.referencias().tabela(tabela), m_ano, campo));
                return it.value();
            };
            // The presence of this one file decides for the whole comparison: without it the loop
            // below does not run and nothing is logged for these rows.
            const bool temTabelas = SistemaArquivos::existeArquivo(SistemaArquivos::juntar(
                m_ctx.opcoes().PathAplic, QStringLiteral("DESTINACAO_RECURSO_IDUSO.xml")));
            for (int r = 0; temTabelas && r < t.quantidade(); ++r) {
                const QString tipoLinha = t.texto(r, QStringLiteral("TIPO")).trimmed();
                const QString ficha = t.texto(r, QStringLiteral("FICHA")).trimmed();
                // Must stay equal to the text the first SELECT gives as TIPO, or the commitments
                // would get the label of the other groups.
                const bool primeiroGrupo = tipoLinha == QLatin1String("Empenho de Restos a Pagar no Contas");
                // The label as the system has always written it: ficha alone for the commitments, commitment
                // and ficha for the other groups.
                const QString label = primeiroGrupo ? tipoLinha + QStringLiteral(": ") + ficha
                                                    : tipoLinha + QStringLiteral(": Empenho: ") +
                                                          t.texto(r, QStringLiteral("EMPENHO")).trimmed() +
                                                          QStringLiteral(" - Ficha: ") + ficha;
                struct Nivel {
                    const char *tabela;
                    // Names the column both in the query's result and in the court's table, which
                    // is why the query renames its own columns to the court's names.
                    const char *campo;
                    const char *vazio;
                    const char *ausente;
                };
                static const Nivel NIVEIS[] = {
                    {"DESTINACAO_RECURSO_IDUSO", "DRIDS_CODIGO",
                     "O IDUSO da Fonte de Recurso não foi informado. ",
                     "O IDUSO (%1) da Fonte de Recurso não foi encontrado nas Tabela de Bancos do Aplic: "
                     "DESTINACAO_RECURSO_IDUSO.xml"},
                    {"DESTINACAO_RECURSO_GRUPO", "DRGRP_CODIGO",
                     "O GRUPO da Fonte de Recurso não foi informado. ",
                     "O GRUPO (%1) da Fonte de Recurso não foi encontrado nas Tabela de Bancos do Aplic: "
                     "DESTINACAO_RECURSO_GRUPO.xml"},
                    {"DESTINACAO_RECURSO_ESPECIFIC", "DRESP_CODIGO",
                     "O CODIGO da Fonte de Recurso não foi informado. ",
                     "O CODIGO (%1) da Fonte de Recurso não foi encontrado nas Tabela de Bancos do Aplic: "
                     "DESTINACAO_RECURSO_ESPECIFIC.xml "},
                };
                // The levels are tested in the order of the table and the first one that fails
                // ends the row, so a row gives at most one entry even when several parts of its
                // source are wrong.
                bool seguir = true;
                for (const Nivel &n : NIVEIS) {
                    const QString campo = QString::fromLatin1(n.campo);
                    const QString codigo = t.texto(r, campo).trimmed();
                    const QSet<QString> &codigos = codigosDe(QString::fromLatin1(n.tabela), campo);
                    // An empty code gets a message of its own, since looking it up would report a
                    // blank as an unknown code.
                    if (codigo.isEmpty()) {
                        motor.Log(QString::fromUtf8(n.vazio) + label, dica, 0);
                        seguir = false;
                        break;
                    }
                    if (!codigos.contains(codigo)) {
                        motor.Log(QString::fromUtf8(n.ausente).arg(codigo) + label, dica, 0);
                        seguir = false;
                        break;
                    }
                }
                if (!seguir)
                    continue;
                const QString destino = t.texto(r, QStringLiteral("DESTREC_CODIGO")).trimmed();
                // This value is accepted without looking it up in the court's table.
                if (destino == QLatin1String("999999"))
                    continue;
                // Compared as text with the six-digit form made in the query: "001234" is found if
                // the court's table writes the zeros, and not if it has "1234".
                if (!codigosDe(QStringLiteral("DESTINACAO_RECURSO"), QStringLiteral("DESTREC_CODIGO"))
                         .contains(destino))
                    motor.Log(
                        QStringLiteral("O CODIGO (") + destino +
                            QStringLiteral(") da Fonte de Recurso não foi encontrado nas Tabela de Bancos do "
                                           "Aplic: DESTINACAO_RECURSO.xml") +
                            label,
                        dica, 0);
            }
        }
        // The counter also holds the errors of the first pass; m_falhou may already be true and is
        // not set back.
        if (m_ctx.ErrosGeral > 0)
            m_falhou = true;
        m_motor->arquivoAtual().ArqXML.clear();
    }
}

// Reports organ codes that appear more than once or are longer than two characters, leaving out
// names containing EXTRA and those with PODER '99'. A code with both faults comes in both parts of
// the query and gives two entries. Like the check of the sources, it marks the run as failed
// without stopping it.
void ExecucaoCarga::verificaOrgaos()
{
    const TabelaMemoria t = consultar(
        m_dm.Conexao(),
        QStringLiteral("SELECT ORGAO, CAST('REPETIDO' AS VARCHAR(40)) AS TIPO FROM TABORGAO "
                       "WHERE NOME NOT LIKE '%EXTRA%' AND PODER <> '99' GROUP BY ORGAO HAVING COUNT(*) > 1 "
                       "UNION ALL "
                       "SELECT ORGAO, CAST('INVÁLIDO (Máximo 3 caracteres)' AS VARCHAR(40)) FROM TABORGAO "
                       "WHERE NOME NOT LIKE '%EXTRA%' AND PODER <> '99' AND CHAR_LENGTH(ORGAO) > 2"));
    if (t.quantidade() == 0)
        return;
    m_motor->arquivoAtual().ArqXML = QStringLiteral("TODOS");
    for (int r = 0; r < t.quantidade(); ++r)
        m_motor->Log(QStringLiteral("Existem códigos de orgãos repetidos ou inválidos. Orgão: ") +
                         t.texto(r, 0).trimmed() + QStringLiteral(" ") + t.texto(r, 1).trimmed() +
                         QStringLiteral("."),
                     QStringLiteral("Módulo Contas > Cadastros Auxiliares > 1 - Tabela da Despesa"), 0);
    if (m_ctx.ErrosGeral > 0)
        m_falhou = true;
}

void ExecucaoCarga::chamarGeradores(int tipoCarga)
{
    // The notices run before the first generator, for every kind of load.
    for (const FuncaoGerador *aviso : m_registro.avisos())
        (*aviso)(m_ctx);
    for (const GeradorRegistrado *g : m_registro.ordemChamada(tipoCarga)) {
        // The look-up can give no pointer or a pointer to an empty function; both count as not
        // built, and calling the empty one would throw.
        if (const FuncaoGerador *f = m_registro.funcao(g->metodo); f && *f) {
            (*f)(m_ctx);
        } else {
            // Not built yet: the file passes as the form passes a file it does not generate.
            m_motor->pularArquivo(g->arquivo);
        }
    }
}

// Relies on preChecagens for m_entidade, m_ano, m_pastaSaida and the engine. It completes the
// parameters for the kind of load, makes the last checks, sets the load folder and then hands over
// to the generators. A refusal leaves as Abortar; any other std::exception is reported by
// BtnConfirmaClick as a generation error.
void ExecucaoCarga::gerar(const EscolhasCarga &escolhas)
{
    const int tipo = escolhas.tipoCarga;
    QSqlDatabase banco = m_dm.Conexao();
    TelaExecucao &tela = m_tela ? *m_tela : m_telaVazia;

    // The choices read once into the load's parameters; the checks of the kind's data follow.
    ParametrosCarga::Pedido pedido;
    pedido.tipoCarga = tipo;
    pedido.entidade = m_entidade;
    pedido.ano = m_ano.toInt();
    pedido.textoMes = escolhas.textoMes;
    pedido.pastaSaida = m_pastaSaida;
    // Each kind adds what it alone needs: the opening load a balanced opening, the monthly load a
    // month, the immediate one a date. The kinds grouped first need nothing more.
    switch (tipo) {
    case PecasPlanejamento:
    case CargaJulgamentoContas:
    case CargaContasGoverno:
    case CargaEspecialPPA:
    case CargaEspecialLDO:
    case CargaEspecialLOA:
        break;
    case CargaInicial: {
        // The opening entries, those with IE 1, must have equal debits and credits. A null sum
        // counts as zero, so a journal without opening entries has zero on both sides and passes.
        const TabelaMemoria t =
            consultar(banco, QStringLiteral("SELECT CAST(SUM(DEBIT) AS NUMERIC(18,2)) AS DEBIT, "
                                            "CAST(SUM(CREDI) AS NUMERIC(18,2)) AS CREDI FROM "
                                            "CONDIA_TCE WHERE IE = 1"));
        auto valor = [&](int c) {
            return t.quantidade() == 0 || t.nulo(0, c) ? Decimal(0) : Decimal::deTexto(t.texto(0, c));
        };
        if (valor(0) != valor(1))
            abortar(QStringLiteral(
                "Totais de Débito e Crédito da Abertura do Diário Aplic não confere!!!\rEntre no "
                "Diário Aplic > Lançamento Inicial > Manutenção e verfifique!!!"));
        break;
    }
    case CargaMensal: {
        bool ok = false;
        // The month is the first two characters of the text: "03 - X" gives 3. Text that is no
        // number, or a number outside 1 to 12, is refused.
        pedido.mes = escolhas.textoMes.left(2).toInt(&ok);
        if (!ok || pedido.mes < 1 || pedido.mes > 12)
            abortar(QStringLiteral("Selecione o Mês de Referência!"));
        break;
    }
    case CargaEnvioImediato:
        // Only a real date dd/mm/yyyy goes on: the procurement queries bind it as a date.
        pedido.dataTempestivo =
            QDate::fromString(escolhas.dataTempestivo.trimmed(), QStringLiteral("dd/MM/yyyy"));
        // A date that does not exist, such as 31/02/2017, or one without two-digit day and month
        // is invalid and refused. It does not use abortar, so that the date field gets the focus
        // before the run ends.
        if (!pedido.dataTempestivo.isValid()) {
            m_ultimaMensagem = QStringLiteral("Informe a Data de Referência dos Tempestivos!!!");
            m_notificador.mensagem(m_ultimaMensagem);
            tela.focarDataTempestivo();
            throw Abortar{};
        }
        break;
    default:
        abortar(QStringLiteral("Selecione pelo menos 1(um) tipo de arquivo a ser gerado!"));
    }
    // A refusal by the parameters is shown as a plain message and ends as Interrompida; left
    // alone, it would be reported as an error in the generation.
    try {
        m_ctx.definirParametros(ParametrosCarga::criar(pedido));
    } catch (const ErroAplicacao &e) {
        abortar(e.mensagem());
    }
    const ParametrosCarga &p = m_ctx.parametros();

    if (tipo == CargaMensal) {
        // The LEFT JOIN with ID null finds payments that have no apportionment to commitments. It
        // covers the year up to the chosen month: for month 3, payments from January to March.
        const TabelaMemoria pagamentos = consultar(
            banco,
            QStringLiteral(
                "SELECT ORDPAG.ORDPG FROM ORDPAG LEFT JOIN RATEIO_PAGAMENTO RP ON RP.ORDPG=ORDPAG.ORDPG "
                "WHERE ID IS NULL AND ORDPAG.COMP='S' AND EXTRACT(MONTH FROM ORDPAG.DTPAG) <= ? "
                "AND EXTRACT(YEAR FROM ORDPAG.DTPAG)= ?"),
            {pedido.mes, pedido.ano});
        if (pagamentos.quantidade() > 0)
            abortar(
                QStringLiteral("Foram encontrados alguns pagamentos sem especificação do empenho!\rEntre no "
                               "módulo contas, no menu \"Conta Corrente\" - \"6-Ordem de pagamento\" - "
                               "\"6-Efetuar Rateio dos cheques p/ empenhos\""),
                TipoMensagem::Erro, QStringLiteral("Geração Interrompida!!!"));
        // Compares the revenue from day 01 of the month to the day given by the parameters, which
        // is why they must be defined first. The texts are put together in the "dd.MM.yyyy" form
        // that dataPonto expects.
        if (!CONFRONTA_RECEITA_CONTAS_CONDIA_TCE(QStringLiteral("01.") + p.mes() + QLatin1Char('.') + p.ano(),
                                                 p.dia() + QLatin1Char('.') + p.mes() + QLatin1Char('.') +
                                                     p.ano()))
            throw Abortar{};
    }

    // The load folder as CRIAR_ARQ names it, so that the MD5 list finds its place even when no file of the
    // kind was generated.
    if (m_politica.pastaPorTipoCarga)
        m_motor->arquivoAtual().Pasta =
            tipo == CargaMensal ? p.textoTipo() + QStringLiteral(" (") + p.textoMes() + QStringLiteral(")\\")
                                : p.textoTipo() + QStringLiteral("\\");
    else
        m_motor->arquivoAtual().Pasta.clear();

    // Comes last, when the parameters, the folder and the checks are all in place for the
    // generators to use.
    chamarGeradores(tipo);
}

// Ends a run that was not refused, in one of four ways: cancelled, with errors, successful or with
// warnings. Also runs when m_falhou kept the generators from starting; in that case neither the
// folder nor the MD5 list is made.
ResultadoExecucao ExecucaoCarga::encerrar()
{
    TelaExecucao &tela = m_tela ? *m_tela : m_telaVazia;
    MotorGeracao &motor = *m_motor;
    ResultadoExecucao r;
    r.falhou = m_falhou;
    // A query recorder is optional; when one is installed, it is told that the files are finished.
    if (GravadorConsultas *g = GravadorConsultas::instalado())
        g->fimArquivos();

    // Tested before anything else, so that a cancelled run cannot reach the MD5 list or a message
    // of success.
    if (m_ctx.Parar) {
        // "Cancelar": the files written before the stop stay, but the load is not whole. The MD5 list of
        // an earlier run went when the first file was prepared and none is written now, so nothing
        // vouches for the folder; the progress stays where the run stopped.
        tela.cursorEspera(false);
        tela.botaoFechar(QStringLiteral("Fechar"), true);
        r.fim = FimExecucao::Cancelada;
        r.mensagem = QStringLiteral(
            "Geração Cancelada!\r\rOs arquivos gerados até o cancelamento ficaram na pasta, mas a lista "
            "HASH_ARQUIVOS_XMLS.TXT não foi gravada.\rExecute a geração novamente antes de enviar a carga.");
        r.pastaCarga = m_motor->pastaCarga();
        tela.execucaoParada();
        m_notificador.mensagem(r.mensagem, TipoMensagem::Aviso, QStringLiteral("Cancelado"));
        motor.salvarLogErros();
        if (motor.log().tabela().quantidade() > 0)
            tela.mostrarLog(false);
        m_ultimaMensagem = r.mensagem;
        return r;
    }

    // The progress whole; the load folder and the MD5 list unless a check marked the run as failed.
    motor.avancarTotal();
    tela.cursorEspera(false);
    tela.botaoFechar(QStringLiteral("Fechar"), true);
    // When m_falhou is set, gerar did not run and this run has no load folder, so pastaCarga stays
    // empty in the result.
    if (!m_falhou) {
        QString motivo;
        // Creates the folder when no generator did, so that the list has a place. An empty Pasta
        // means the output folder itself, which verificarEscolhas already found to exist.
        if (!m_motor->arquivoAtual().Pasta.isEmpty() &&
            !SistemaArquivos::existePasta(m_motor->pastaCarga()) &&
            !SistemaArquivos::criarPasta(m_motor->pastaCarga(), &motivo))
            throw ErroAplicacao(QStringLiteral("Não foi possível criar a pasta \"%1\".\r%2")
                                    .arg(SistemaArquivos::caminhoReal(m_motor->pastaCarga()), motivo));
        // Runs after the generators, since the list must describe the files as they were finally
        // written.
        motor.FazHashArquivos();
        r.pastaCarga = m_motor->pastaCarga();
    }

    // The closing message by what the log holds, and the log saved.
    tela.execucaoParada();
    TabelaMemoria &log = motor.log().tabela();
    // Errors take precedence over warnings. With no error, an empty log means success, and any
    // entry left in it means warnings.
    if (m_ctx.ErrosGeral > 0) {
        r.fim = FimExecucao::ComErros;
        // CheckFazComErros changes just the wording here: it tells whether the files with errors
        // were written or held back.
        r.mensagem = m_ctx.opcoes().CheckFazComErros
                         ? QStringLiteral("Existem Arquivos Gerados com Erro!")
                         : QStringLiteral(
                               "Existem Arquivos Gerados com Erro!\r\rObs.: Os Arquivos com erros NÃO foram "
                               "Gerados. \rFaça a correção e volte a executar esta rotina.");
        m_notificador.mensagem(r.mensagem, TipoMensagem::Erro, QStringLiteral("ERRO"));
        tela.mostrarLog(false);
        motor.salvarLogErros();
        tela.mostrarLog(true);
    } else if (log.quantidade() == 0) {
        r.fim = FimExecucao::Sucesso;
        r.mensagem = QStringLiteral("Arquivos Gerados com Sucesso!");
        m_notificador.mensagem(r.mensagem, TipoMensagem::Informacao, QStringLiteral("OK"));
        motor.salvarLogErros();
    } else {
        r.fim = FimExecucao::ComAdvertencias;
        r.mensagem =
            QStringLiteral("Concluido com Sucesso, porem, existem Arquivos Gerados com Advertências!");
        m_notificador.mensagem(r.mensagem, TipoMensagem::Aviso, QStringLiteral("Advertências"));
        tela.mostrarLog(false);
        motor.salvarLogErros();
    }
    // Kept on the object as well, so that the last message agrees with the one in the result.
    m_ultimaMensagem = r.mensagem;
    return r;
}
