/*
 * Builds the XML files on travel allowances: requests (with the month's advances), trips,
 * annulments and accountings; the ticket file is skipped. Each of the four gives the engine a
 * query and a row callback, which logs what is missing or invalid, then adds the record anyway and
 * fills it. Where one record stands for several trips, the SQL numbers them and keeps the first,
 * and a second query finds the other beneficiaries for the log. The process number links the four
 * files. The registration function declares the layouts the callbacks fill, so it has to run
 * before the generators.
 */
#include "Diarias.h"

#include "CodigosAplic.h"
#include "CodigosDespesa.h"
#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "Funcoes.h"
#include "MotorGeracao.h"
#include "ProvedorDados.h"
#include "RegistroGeradores.h"

using CodigosDespesa::Mensagem;
using CodigosDespesa::registrar;

using namespace TiposRet;

namespace
{

// Menu paths that tell the user where a value is filled in. MENU_DIARIAS also goes with the error
// tipoIdentificacao raises for a type that is not a number.
const char16_t *const MENU_ADIANTAMENTOS = u"Módulo Contas > Prestação de Contas > 1 - Adiantamentos";
const char16_t *const MENU_DIARIAS = u"Módulo Contas > Liquidação > Diárias";
const char16_t *const MENU_ANULACAO = u"Módulo Contas > Despesas > Liquidação > Diaria ";

// SOLICITACAO.XML
const Mensagem PROCESSO_VAZIO{1, u"Número do Processo", MENU_ADIANTAMENTOS};
// The message numbers start again at 1 for each file, so the same number stands for different
// messages in different files.
const Mensagem MATRICULA_SOLICITACAO{
    2, u"Matrícula do Fornecedor/Servidor",
    u"Módulo Contas > Cadastros Auxiliares > Fornecedores > Aba Outras Opções > Matricula"};
// Passed to registrar when the missing registration belongs to a trip. A trip's registration comes
// from TCMCE_DIARIA and an advance's from the supplier record DESFOR, so the two are filled in on
// different screens.
const QString MENU_MATRICULA_DIARIA =
    QStringLiteral("Módulo Contas > Liquidação > Diárias, preencher campo Matricula");
const Mensagem DESCRICAO_VAZIA{3, u"Descrição da Solicitação", MENU_ADIANTAMENTOS};

// DIARIA.XML
const Mensagem SEM_VIAGEM{1, u"Informações da Diária", MENU_DIARIAS, nullptr, true};
const Mensagem TIPO_IDENTIFICACAO{2, u"Tipo de Identificação do Funcionário", MENU_DIARIAS};
const Mensagem IDENTIFICACAO_VAZIA{3, u"Matrícula ou CPF do Funcionário", MENU_DIARIAS};
const Mensagem OBJETIVO_VAZIO{4, u"Objetivo da Diária", MENU_DIARIAS};
// This message and the next share label and menu but keep separate numbers: this one is for a
// servant with no position code, the next for a code the position file does not have.
const Mensagem CARGO_VAZIO{5, u"Código do Cargo", MENU_DIARIAS};
const Mensagem CARGO_INVALIDO{6, u"Código do Cargo", MENU_DIARIAS};
const Mensagem RETORNO_ANTES_DA_SAIDA{7, u"Data de Retorno", MENU_DIARIAS};
// One message serves both the departure and the return date; its text names the field that is
// empty.
const Mensagem DATA_VAZIA{8, u"Data da Viagem", MENU_DIARIAS};

// ANULACAO_ESTORNO_DIARIA.XML
const Mensagem BENEFICIADO_VAZIO{1, u"CPF do Beneficiado", MENU_ANULACAO};
// The masked length of the identification chooses among this message and the next two: 14
// characters for a CPF, 18 for a CNPJ, and another length for the third.
const Mensagem CPF_INVALIDO{2, u"CPF do Beneficiado", MENU_ANULACAO};
const Mensagem CNPJ_INVALIDO{3, u"CNPJ do Beneficiado", MENU_ANULACAO};
const Mensagem IDENTIFICACAO_INVALIDA{4, u"Identificação do Beneficiado", MENU_ANULACAO};
const Mensagem BENEFICIADOS_ANULADOS{5, u"Beneficiados da Anulação", MENU_ANULACAO, nullptr, true};

// PRESTACAO_CONTAS_DIARIA.XML
const Mensagem TIPO_IDENTIFICACAO_PRESTACAO{1, u"Tipo de Identificação do Funcionário", MENU_DIARIAS};
const Mensagem IDENTIFICACAO_VAZIA_PRESTACAO{2, u"Matrícula ou CPF do Funcionário", MENU_DIARIAS};
const Mensagem BENEFICIADOS_PRESTACAO{3, u"Beneficiados da Prestação de Contas", MENU_DIARIAS, nullptr, true};

// The trips of TCMCE_DIARIA (all, or those `condicao` keeps), numbered within each `particao` (ORDEM, from 1,
// in the order `ordem`) and counted (VIAGENS). The table has no key and a liquidation may hold more than one
// trip, so a record that stands for what the trips only describe (a liquidation's accounting, a commitment's
// annulment) takes one of them, ORDEM 1, instead of being written once per trip. The order ends with the
// columns the files read of the trip, so that ties are broken the same way every run.
QString viagensNumeradas(const QString &particao, const QString &ordem, const QString &condicao = {})
{
    // Gives a subquery in parentheses with no alias, so the caller adds one. The condition sits
    // inside it and is applied before the numbering, so both ORDEM and VIAGENS count the kept
    // trips only: a commitment with three trips, two of them negative, gives VIAGENS 2 under the
    // condition V.VLR_TOTAL < 0. The three arguments become SQL text, not bound parameters, so
    // pass fixed fragments and no data. A column needed outside has to be added to the inner list
    // as well.
    return QStringLiteral(
               "(SELECT V.PKEMP, V.NUMSUB, V.TIPO_IDENTIF, V.CPF, V.MATRICULA, V.DT_SAIDA, V.MOTIVO, "
               "ROW_NUMBER() OVER (PARTITION BY %1 ORDER BY %2, V.TIPO_IDENTIF, V.CPF, V.MATRICULA, "
               "V.MOTIVO) AS ORDEM, COUNT(*) OVER (PARTITION BY %1) AS VIAGENS "
               "FROM TCMCE_DIARIA V%3)")
        .arg(particao, ordem, condicao.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condicao);
}

// The trips of one liquidation in the order the accounting takes them (viagensNumeradas).
const QString VIAGENS_DA_LIQUIDACAO =
    QStringLiteral("SELECT V.TIPO_IDENTIF, V.CPF, V.MATRICULA, V.DT_SAIDA FROM TCMCE_DIARIA V "
                   "WHERE V.PKEMP = ? AND V.NUMSUB = ? "
                   "ORDER BY V.DT_SAIDA NULLS LAST, V.TIPO_IDENTIF, V.CPF, V.MATRICULA, V.MOTIVO");
// The annulled trips of one commitment in the order the annulment takes them (viagensNumeradas).
const QString VIAGENS_ANULADAS =
    QStringLiteral("SELECT Coalesce(V.CPF, V.MATRICULA) AS BENEFICIADO, V.NUMSUB FROM TCMCE_DIARIA V "
                   "WHERE V.PKEMP = ? AND V.VLR_TOTAL < 0 "
                   "ORDER BY V.NUMSUB, V.DT_SAIDA NULLS LAST, V.TIPO_IDENTIF, V.CPF, V.MATRICULA, V.MOTIVO");

// Each beneficiary of `beneficiados` (identification and where it comes from, in the order the trips were
// taken) once, as "identification (where)"; empty when there is only one, the choice of the first trip then
// changing nothing the court reads.
QString beneficiadosDistintos(const QList<std::pair<QString, QString>> &beneficiados)
{
    // Only the identification decides whether a trip is a repeat, so the place shown is that of
    // the beneficiary's first trip. A from liquidation 1, B from 2 and A again from 3 give "A
    // (liquidação 1), B (liquidação 2)". An empty identification counts as a beneficiary of its
    // own.
    QStringList vistos, lista;
    for (const auto &[identificacao, origem] : beneficiados)
        if (!vistos.contains(identificacao)) {
            vistos << identificacao;
            lista << identificacao + QStringLiteral(" (") + origem + QLatin1Char(')');
        }
    // Three trips of the same person leave one entry in vistos, so the result is empty and the
    // callers, which test for that, log nothing.
    return vistos.size() > 1 ? lista.join(QStringLiteral(", ")) : QString();
}

// An allowance commitment (D): element 3.3.90.14 (daily allowances) or 3.3.90.36.46 (allowances paid to
// people who are not servants). SOLICITACAO.XML tells them by element and sub-element instead.
const QString COMPROMISSO_DIARIA =
    QStringLiteral("((D.CATEC LIKE '%3.3.90.14%') OR (D.CATEC LIKE '%3.3.90.36.46%'))");

// The date of the current row as DD/MM/YYYY, or empty when the column is empty.
QString dataOuVazio(const TabelaMemoria &g, const QString &coluna)
{
    // A null cell gives an invalid QDate, which is how an empty column is recognised. In Qt's
    // format the month is the upper-case MM.
    const QDate d = g.valor(coluna).toDate();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// The same of column `coluna` of row `linha`.
QString dataOuVazio(const TabelaMemoria &t, int linha, int coluna)
{
    const QDate d = t.valor(linha, coluna).toDate();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// The beneficiary's type and the identification checks shared by DIARIA.XML and
// PRESTACAO_CONTAS_DIARIA.XML: an empty type, else an empty identification. complemento ends the second
// message.
void verificarIdentificacao(MotorGeracao &m, const Mensagem &tipoVazio, const Mensagem &identificacaoVazia,
                            const CodigosDespesa::Beneficiado &b, const QString &complemento)
{
    // Reads the engine's current row, not a row passed in, so it must be called from a row
    // callback whose query selects CPF, TIPO_IDENTIF and NEMPG under those names.
    const TabelaMemoria &g = m.CdsGeral();
    const QString cpf = g.texto(QStringLiteral("CPF"));
    // The type is tested first because the identification is resolved from it: with no type, an
    // empty identification would be a second message about the same gap. The raw column is tested,
    // so a type of blanks counts as empty.
    if (g.texto(QStringLiteral("TIPO_IDENTIF")).trimmed().isEmpty()) {
        registrar(m, tipoVazio,
                  QStringLiteral("Tipo de Identificação do Funcionário não pode ser vazio (Nº Empenho: ") +
                      g.texto(QStringLiteral("NEMPG")) + QStringLiteral(" - CPF: ") + cpf +
                      QStringLiteral("). Alguns campos deste xml necessitam desta informação para serem "
                                     "preenchidos."));
    } else if (b.identificacao.isEmpty()) {
        // Both wordings given to registrar share this tail, so they differ in nothing but the
        // accent of Matrícula.
        const QString resto = QStringLiteral(" ou CPF do Funcionário não pode ser vazio (CPF: ") + cpf +
                              QLatin1Char(')') + complemento;
        registrar(m, identificacaoVazia, QStringLiteral("A Matricula") + resto,
                  QStringLiteral("A Matrícula") + resto);
    }
}

// DIAR_IdentificTipo: the type as a number, 0 when empty; a type that is not a number is the row's error.
QVariant tipoIdentificacao(MotorGeracao &m, const QString &tipo)
{
    // Three outcomes are possible: 0 for a blank type, the number itself, such as 1 for "1", and a
    // null value when inteiroOuErro could not convert the text. A blank type is therefore not an
    // error here; verificarIdentificacao reports it.
    if (tipo.trimmed().isEmpty())
        return 0;
    const std::optional<qlonglong> n =
        m.inteiroOuErro(tipo, QStringLiteral("DIAR_IdentificTipo"), QString::fromUtf16(MENU_DIARIAS));
    // The null QVariant keeps a failed conversion apart from the 0 that stands for a blank type.
    return n ? QVariant(*n) : QVariant();
}

} // namespace

// Writes one record for each advance and for each trip, from a single query whose ESPECIE column
// ('AD' or 'DI') tells the row callback which of the two it has. That choice sets the request
// type, the text of the registration message and the menu that goes with it.
void SOLICITACAO(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    m.gerarArquivo(
        {QStringLiteral("SOLICITACAO.XML"), QStringLiteral("Solicitacao")},
        [&] {
            // The advances of the month, then the trips of the allowance commitments of the month; ordered
            // by kind, commitment, date, registration and description so the file is the same every run. An
            // advance is requested once, on the date of its first liquidation: joined to its liquidations and
            // to their accountings (which gave nothing), it was requested once per pair.
            const FragmentoSQL adiantamentos =
                CodigosDespesa::mesEEntidade(QStringLiteral("B.DATAE"), QStringLiteral("C.EMPRESA"), c);
            // The alias letters change meaning between the two branches: DESPES is B in the first
            // and D in the second, while DESDIS is C and then B. Each filter has to name the
            // aliases of its own branch.
            const FragmentoSQL diarias =
                CodigosDespesa::mesEEntidade(QStringLiteral("D.DATAE"), QStringLiteral("B.EMPRESA"), c);
            // Both branches must give the same ten columns in the same order, since ORDER BY names
            // them by position: 10 is ESPECIE (AD before DI), 2 the commitment, 4 the date, 5 the
            // registration and 8 the description. A column inserted in the middle would silently
            // change the sort. The parameters are joined in the order in which the two filters
            // stand in the text. The LEFT JOIN to DESFOR keeps an advance without a supplier
            // record, whose missing registration is then reported.
            return FragmentoSQL{
                QStringLiteral(
                    "SELECT C.EMPRESA, B.NEMPG, EXTRACT(YEAR FROM B.DATAE) AS ANOEMPENHO, "
                    "(SELECT MIN(CAST(Coalesce(v.datae, V.DTPAG) AS DATE)) FROM VIEWLIQ V "
                    "  WHERE v.PKEMP = b.PKEMP) AS DATAPROCESSO, "
                    "CAST(SUBSTRING(D.MATRICULA FROM 1 FOR 10) AS VARCHAR(10)) AS MATRICULA, '2' AS TIPO, "
                    "' ' AS VEICULO, CAST(SUBSTRING(B.PRODU FROM 1 FOR 255) AS VARCHAR(255)) AS DESCRICAO, "
                    "D.codif AS CODIF, 'AD' AS ESPECIE "
                    "FROM DESPES B "
                    "LEFT JOIN DESFOR D ON D.codif = b.codif "
                    "INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
                    "WHERE B.TPEM = 'AD' AND ") +
                    adiantamentos.texto +
                    QStringLiteral(
                        " UNION ALL "
                        "SELECT B.EMPRESA, D.NEMPG, EXTRACT(YEAR FROM D.DATAE) AS ANOEMPENHO, "
                        "CAST(Coalesce( D.datae,D.DTPAG) AS DATE) AS DATAPROCESSO, "
                        "CAST(SUBSTRING(A.MATRICULA FROM 1 FOR 10) AS VARCHAR(10)) AS MATRICULA, "
                        "'1' AS TIPO, ' ' AS VEICULO, "
                        "CAST(SUBSTRING(A.motivo FROM 1 FOR 255) AS VARCHAR(255)) AS DESCRICAO, "
                        "D.codif AS CODIF, 'DI' AS ESPECIE "
                        "FROM tcmce_diaria A "
                        "INNER JOIN DESPES D ON D.pkemp = A.pkemp "
                        "INNER JOIN DESDIS B ON B.FICHA = D.FICHA "
                        "WHERE ((D.ELEMENTO = '14') or (d.elemento = '36' and d.desdobro = '46')) AND ") +
                    diarias.texto + QStringLiteral(" ORDER BY 10, 2, 4, 5, 8"),
                adiantamentos.parametros + diarias.parametros};
        },
        [&](LinhaArquivo &l) {
            // The query's table, positioned on the row being handled; numeroProcesso and
            // dataOuVazio read their columns straight from it.
            TabelaMemoria &g = l.consulta();
            const QString empenho = l.coluna(QStringLiteral("NEMPG"));
            const bool adiantamento = l.coluna(QStringLiteral("ESPECIE")) == QLatin1String("AD");
            if (empenho.trimmed().isEmpty())
                registrar(m, PROCESSO_VAZIO,
                          QStringLiteral("Número do Processo não pode ser vazia (Empenho n.º ") + empenho +
                              QLatin1Char(')'));
            // The converted registration is the one tested and the one written, so a value that
            // matriculaServidor turns into nothing is reported too.
            const QString pessoa = CodigosDespesa::matriculaServidor(l.coluna(QStringLiteral("MATRICULA")));
            if (pessoa.isEmpty()) {
                // For an advance the text ends with the supplier code, because the registration
                // has to be filled in on that supplier's record; a trip needs just the commitment
                // number.
                const QString resto =
                    QStringLiteral(" do Fornecedor/Servidor não pode ser vazia (Empenho n.º ") + empenho +
                    (adiantamento ? QStringLiteral(") Forn: ") + l.coluna(QStringLiteral("CODIF"))
                                  : QStringLiteral(") "));
                // An advance passes an empty last argument and keeps the supplier menu of
                // MATRICULA_SOLICITACAO; a trip passes the menu of its own screen.
                registrar(m, MATRICULA_SOLICITACAO, QStringLiteral("Matricula") + resto,
                          QStringLiteral("Matrícula") + resto,
                          adiantamento ? QString() : MENU_MATRICULA_DIARIA);
            }
            const QString descricao = l.coluna(QStringLiteral("DESCRICAO"));
            // Trimmed for the test alone: a description of spaces is reported as empty, while the
            // text goes to the record as it was read.
            if (descricao.trimmed().isEmpty())
                registrar(m, DESCRICAO_VAZIA,
                          QStringLiteral("Descrição da Solicitação não pode ser vazia (Empenho n.º ") +
                              empenho + QLatin1Char(')'));

            // Reached whatever the checks above found, so a request with missing data still
            // appears in the file beside its messages.
            l.acrescentar();
            // Without a commitment number there is nothing to build the process number from, so
            // the field is left empty.
            l.definir(QStringLiteral("SOLIC_NumProcesso"),
                      empenho.trimmed().isEmpty() ? QString() : CodigosDespesa::numeroProcesso(g));
            // Agrees with the TIPO literals of the query, '2' for an advance and '1' for a trip,
            // although the value comes from ESPECIE. Change both if the codes change.
            l.definir(QStringLiteral("SOLIC_Tipo"), adiantamento ? 2 : 1);
            // For an advance this is the date of its first liquidation; one not liquidated yet
            // gets null from the MIN and so an empty date.
            l.definir(QStringLiteral("SOLIC_DataProcesso"), dataOuVazio(g, QStringLiteral("DATAPROCESSO")));
            l.definir(QStringLiteral("PESS_Matricula"), pessoa);
            // The same 255 appears in the SUBSTRING of both query branches and in the layout, so
            // the three have to change together.
            l.texto(QStringLiteral("SOLIC_Descricao"), descricao, 255);
            l.definir(QStringLiteral("VEIC_Identificacao"), QStringLiteral(" "));
        });
}

// The query function does work of its own before it returns the SQL: it logs the paid liquidations
// without a trip and asks for the position file. Both are therefore done by the time the first
// trip reaches the row callback.
void DIARIA(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    // Two passes: the allowance liquidations paid in the month that have no trip details are warned about
    // first; then the trips become the records.
    const auto consulta = [&] {
        // This pass goes by the payment date of the liquidation (VIEWLIQ), whereas the records
        // further down go by the DTPAG of the commitment (DESPES).
        const FragmentoSQL pagas = CodigosDespesa::mesDoExercicio(QStringLiteral("v.dtpag"), c);
        // Finds the gaps with a left join that keeps the rows where no trip matched. The match
        // needs both the commitment and the liquidation number: if liquidations 1 and 2 were paid
        // and only 2 has a trip, the row for 1 comes out. The entity filter is joined on with no
        // AND before it, so that fragment has to bring its own.
        const FragmentoSQL semViagem =
            QStringLiteral("with recursive tabAux as (SELECT B.EMPRESA, D.NEMPG, V.PKEMP, V.NUMSUB "
                           "  FROM VIEWLIQ V "
                           "  INNER JOIN DESPES D ON D.PKEMP = V.PKEMP "
                           "  INNER JOIN DESDIS B ON B.FICHA = D.FICHA "
                           "  WHERE ") +
            pagas + QStringLiteral("  AND ") + COMPROMISSO_DIARIA +
            c.daEntidade(QStringLiteral("B.EMPRESA")) +
            QStringLiteral(") "
                           "SELECT T.EMPRESA, T.NEMPG, T.PKEMP, T.NUMSUB "
                           "FROM tabAux T "
                           "LEFT JOIN tcmce_diaria M ON M.pkemp = T.PKEMP AND M.numsub = T.NUMSUB "
                           "where M.pkemp is null "
                           "ORDER BY T.NEMPG, T.NUMSUB");
        // The result goes into CdsGeral, which the row checks also read for the trips, so this
        // loop has to finish before the trip query is handed over.
        m.SQL(semViagem.texto, semViagem.parametros);
        // One message per liquidation, although the text names just the commitment, so two
        // liquidations without trips are registered twice. Incrementar moves to the next row;
        // without it the loop would not end.
        while (!m.CdsGeral().fim()) {
            registrar(m, SEM_VIAGEM,
                      QStringLiteral("Informações da Diária não informados para o Empenho: ") +
                          m.CdsGeral().texto(QStringLiteral("NEMPG")));
            m.Incrementar();
        }
        // Asks the engine for the CARGO_FUNCAO_PESSOAL file, the same one in which the row
        // callback looks up each servant's position code.
        m.ArqAplic(QStringLiteral("CARGO_FUNCAO_PESSOAL"), m.dados().CdsVer3);
        // The process and commitment numbers take the commitment's year, as SOLICITACAO.XML does, so a trip
        // that departs in another year than its commitment still points at the commitment's request.
        const FragmentoSQL mes = CodigosDespesa::mesDoExercicio(QStringLiteral("d.dtpag"), c);
        // The conditions on D and B discard a trip whose commitment or budget line is not found,
        // so the LEFT JOINs let no such trip through. The city of origin is a scalar subquery with
        // no filter, which requires CADCLI to hold at most one row. The SUBSTRING lengths of
        // TIPODIARIA and NATUREZADIARIA, 1 and 2, equal the widths in the layout.
        return QStringLiteral("SELECT B.EMPRESA, A.CPF, D.NEMPG, EXTRACT(YEAR FROM D.DATAE) AS ANOEMPENHO, "
                              "A.Tipo_Identif AS TIPO_IDENTIF, A.MATRICULA, "
                              "(select cadcli.cid from cadcli) AS ORIGEM, "
                              "A.dt_saida AS DT_SAIDA, A.DT_CHEGADA, A.VLR_TOTAL, A.qtd AS QTD, "
                              "SUBSTRING(A.tipodiaria FROM 1 FOR 1) AS TIPODIARIA, "
                              "SUBSTRING(A.NATUREZAdiaria FROM 1 FOR 2) AS NATUREZADIARIA, "
                              "A.cargo_codigo AS CARGO_CODIGO, A.datadocumentodiaria AS DATADOCUMENTODIARIA, "
                              "a.CARGOLEICRIACAO, d.dtpag AS DTPAG, A.CIDADE, A.MOTIVO, B.ORGAO, B.UNIDADE "
                              "FROM tcmce_diaria A "
                              "LEFT JOIN DESPES D ON D.pkemp = A.pkemp "
                              "LEFT JOIN DESDIS B ON B.ficha = D.ficha "
                              "WHERE ") +
               COMPROMISSO_DIARIA + QStringLiteral("  AND ") + mes +
               c.daEntidade(QStringLiteral("B.EMPRESA")) +
               QStringLiteral(" ORDER BY D.NEMPG, A.NUMSUB, A.dt_saida");
    };

    // Zeros are added to the law number only if the policy leaves the choice to the installation
    // and the installation's option is "S". Neither depends on the row, so this is worked out
    // once.
    const bool leiComZeros = m.politica().leiDoCargoSegueInstalacao &&
                             c.opcoes().CkZeroAEsquerdaNaLeiDoCargo == QLatin1String("S");
    m.gerarArquivo({QStringLiteral("DIARIA.XML"), QStringLiteral("Diaria")}, consulta, [&](LinhaArquivo &l) {
        TabelaMemoria &g = l.consulta();
        const QString empenho = l.coluna(QStringLiteral("NEMPG"));
        const QString numeroEmpenho = QStringLiteral(" Nº Empenho: ") + empenho;
        // Type and identification are resolved together, once, and then used by the checks, the
        // position rule and the fields, so the messages and the record cannot disagree about the
        // beneficiary.
        const CodigosDespesa::Beneficiado b = CodigosDespesa::beneficiadoDiaria(
            l.coluna(QStringLiteral("TIPO_IDENTIF")), l.coluna(QStringLiteral("MATRICULA")),
            l.coluna(QStringLiteral("CPF")), CodigosDespesa::FormaBeneficiado::Diaria);
        verificarIdentificacao(m, TIPO_IDENTIFICACAO, IDENTIFICACAO_VAZIA, b, numeroEmpenho);
        const QString objetivo = l.coluna(QStringLiteral("MOTIVO"));
        if (objetivo.trimmed().isEmpty())
            registrar(
                m, OBJETIVO_VAZIO,
                QStringLiteral("O conteúdo do campo \"DIAR_Objetivo\" (\"\") é obrigatório e deve estar "
                               "preenchido com um valor válido, Nº Empenho: ") +
                    empenho);

        // Type "1" marks a servant. A position code is demanded, and the position fields are
        // filled, for this type alone.
        const bool servidor = b.tipo == QLatin1String("1");
        // The converted code is what gets looked up and written; the message about an unknown code
        // quotes the column as typed, so the user can find it.
        const QString cargo = CodigosDespesa::codigoCargo(l.coluna(QStringLiteral("CARGO_CODIGO")));
        // The empty code is dealt with first, so the search in the position file runs just for a
        // servant with a code and one row never gets both messages.
        if (servidor && cargo.isEmpty())
            registrar(m, CARGO_VAZIO,
                      QStringLiteral("O conteúdo do campo \"Codigo do Cargo\" (\"\") é obrigatório quando a "
                                     "diária for concedida a servidor (Nº Empenho: ") +
                          empenho);
        else if (servidor && !m.referencias().contem(QStringLiteral("CARGO_FUNCAO_PESSOAL"),
                                                     {QStringLiteral("CFPESS_CODIGO")}, {cargo}))
            registrar(m, CARGO_INVALIDO,
                      QStringLiteral("O conteúdo do campo \"Codigo do Cargo\" (\"") +
                          l.coluna(QStringLiteral("CARGO_CODIGO")) +
                          QStringLiteral("\") não é um valor válido. Nº Empenho: ") + empenho);

        // An empty departure or return date is the row's error; the two dates are compared only when both
        // are there.
        const QDate saida = l.valorColuna(QStringLiteral("DT_SAIDA")).toDate();
        const QDate retorno = l.valorColuna(QStringLiteral("DT_CHEGADA")).toDate();
        // Pairs each date with its field name so the shared message can say which one is missing;
        // a trip without either date gets two messages.
        for (const auto &[data, campo] : {std::pair{saida, QStringLiteral("DIAR_DataSaida")},
                                          std::pair{retorno, QStringLiteral("DIAR_DataRetorno")}})
            if (!data.isValid())
                registrar(m, DATA_VAZIA,
                          QStringLiteral("O conteúdo do campo \"") + campo +
                              QStringLiteral("\" (\"\") é obrigatório e deve estar preenchido com uma data "
                                             "válida, Nº Empenho: ") +
                              empenho);
        // The comparison is strict: a trip that leaves and returns on the 10th is accepted, one
        // that leaves on the 10th and returns on the 9th is reported. The test for valid dates
        // keeps a missing one, already reported, from being compared.
        if (saida.isValid() && retorno.isValid() && retorno < saida)
            registrar(m, RETORNO_ANTES_DA_SAIDA,
                      QStringLiteral("O conteúdo do campo Data de Retorno \"") +
                          dataOuVazio(g, QStringLiteral("DT_CHEGADA")) +
                          QStringLiteral("\" não pode ser menor que o conteúdo do campo Data de Saida \"") +
                          dataOuVazio(g, QStringLiteral("DT_SAIDA")) + QStringLiteral("\" - Nº Empenho: ") +
                          empenho);

        // The checks do not stop the record: it is added here in any case, and the fields below
        // belong to it.
        l.acrescentar();
        l.definir(QStringLiteral("SOLIC_NumProcesso"), CodigosDespesa::numeroProcesso(g));
        l.texto(QStringLiteral("DIAR_IdentificBeneficiado"), b.identificacao, 20);
        // Can be 0 or null as well as the type itself, as tipoIdentificacao decides.
        l.definir(QStringLiteral("DIAR_IdentificTipo"), tipoIdentificacao(m, b.tipo));
        l.data(QStringLiteral("DIAR_DataSaida"), l.coluna(QStringLiteral("DT_SAIDA")));
        l.data(QStringLiteral("DIAR_DataRetorno"), l.coluna(QStringLiteral("DT_CHEGADA")));
        l.valor(QStringLiteral("DIAR_Valor"), l.coluna(QStringLiteral("VLR_TOTAL")));
        l.definir(QStringLiteral("DIAR_QtdeDiaria"), m.Ret(V, l.coluna(QStringLiteral("QTD")), 1));
        // For a beneficiary who is not a servant these five fields are not set at all, even if the
        // trip has values in the columns.
        if (servidor) {
            l.definir(QStringLiteral("CFPESSD_TipoDiaria"), l.coluna(QStringLiteral("TIPODIARIA")));
            l.definir(QStringLiteral("CFPESSD_NaturezaDiaria"), l.coluna(QStringLiteral("NATUREZADIARIA")));
            l.definir(QStringLiteral("CFPESS_Codigo"), cargo);
            l.data(QStringLiteral("CFPESSD_DataDocumentoDiaria"),
                   l.coluna(QStringLiteral("DATADOCUMENTODIARIA")));
            // Keeps the digits and at most the first ten, the width of the field: "Lei 1.234/2005"
            // becomes "12342005". With leiComZeros it is then brought to ten positions,
            // "0012342005".
            const QString lei = OnlyDigit(l.coluna(QStringLiteral("CARGOLEICRIACAO"))).left(10);
            l.definir(QStringLiteral("CFPESSUG_Codigo"), leiComZeros ? STRZERO(lei, 10) : lei);
        }
        l.definir(QStringLiteral("DIAR_CidadeOrigem"), l.coluna(QStringLiteral("ORIGEM")));
        l.definir(QStringLiteral("DIAR_Destino"), l.coluna(QStringLiteral("CIDADE")));
        l.definir(QStringLiteral("DIAR_Objetivo"), objetivo);
        // Writes straight into the record set at the row of the current record, so it has to come
        // after acrescentar. The number is built from the commitment and the commitment's own
        // year, not the year of the trip.
        CodigosDespesa::definirEmpenho(
            l.registros(), l.linhaRegistro(), c, l.coluna(QStringLiteral("ORGAO")),
            l.coluna(QStringLiteral("UNIDADE")),
            CodigosDespesa::numeroEmpenho(empenho, l.coluna(QStringLiteral("ANOEMPENHO"))));
        // The liquidation date is the DTPAG of the commitment, the column the month filter of this
        // query tests.
        l.data(QStringLiteral("DIAR_DataLiquidacao"), l.coluna(QStringLiteral("DTPAG")));
    });
}

// Writes one record for each annulled allowance commitment and logs the case where its annulled
// trips belong to different people, since the record has room for one beneficiary.
void ANULACAO_ESTORNO_DIARIA(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    m.gerarArquivo(
        {QStringLiteral("ANULACAO_ESTORNO_DIARIA.XML"), QStringLiteral("ANULACAO_ESTORNO_DIARIA")},
        [&] {
            // An allowance commitment of the month with an annulled amount and a trip with a negative total;
            // the record carries the commitment's annulled amount, so it is written once per commitment, with
            // the beneficiary and motive of its first annulled trip (the lowest liquidation), not once per
            // annulled trip.
            const FragmentoSQL mes =
                CodigosDespesa::mesEEntidade(QStringLiteral("d.datae"), QStringLiteral("B.EMPRESA"), c);
            // The negative total is tested inside the numbered subquery, so ORDEM 1 is the first
            // annulled trip and not the first trip. With liquidation 1 at 300, 2 at -100 and 3 at
            // -50, the trip of liquidation 2 gets ORDEM 1 and VIAGENS is 2; numbered before the
            // test, ORDEM 1 would have gone to liquidation 1. The condition on D.anula also drops
            // a commitment where it is null. Coalesce turns to the registration when the CPF is
            // null, not when it is an empty text.
            return FragmentoSQL{QStringLiteral("SELECT B.EMPRESA, D.NEMPG, A.PKEMP, A.VIAGENS, "
                                               "EXTRACT(YEAR FROM D.datae) AS ANOEMPENHO, "
                                               "Coalesce(A.CPF, A.MATRICULA) AS BENEFICIADO, "
                                               "D.datae AS DATA, D.anula AS VALOR, A.MOTIVO "
                                               "FROM ") +
                                    viagensNumeradas(QStringLiteral("V.PKEMP"),
                                                     QStringLiteral("V.NUMSUB, V.DT_SAIDA NULLS LAST"),
                                                     QStringLiteral("V.VLR_TOTAL < 0")) +
                                    QStringLiteral(" A "
                                                   "LEFT JOIN DESPES D ON D.pkemp = A.pkemp "
                                                   "LEFT JOIN DESDIS B ON B.ficha = D.ficha "
                                                   "WHERE A.ORDEM = 1 AND ") +
                                    COMPROMISSO_DIARIA + QStringLiteral("  AND ") + mes.texto +
                                    QStringLiteral(" AND D.anula <> 0 "
                                                   "ORDER BY D.NEMPG, A.NUMSUB"),
                                mes.parametros};
        },
        [&](LinhaArquivo &l) {
            TabelaMemoria &g = l.consulta();
            const QString empenho = l.coluna(QStringLiteral("NEMPG"));
            // The mask is applied first because the checks below tell the kinds apart by masked
            // length: 000.000.000-00 has 14 characters and 00.000.000/0000-00 has 18.
            const QString beneficiado = MascaraCnpjCpfCei(l.coluna(QStringLiteral("BENEFICIADO")));
            // Despite its name, this is the opening of the messages and holds no CPF; the number
            // is in beneficiado.
            const QString cpf = QStringLiteral("CPF do Beneficiado da Liquidação (Empenho N.º: ") + empenho;
            if (beneficiado.isEmpty())
                registrar(m, BENEFICIADO_VAZIO, cpf + QStringLiteral(" não pode ser vazio"));
            else if (beneficiado.size() == 14) {
                if (!CodigosAplic::cpfValido(beneficiado))
                    registrar(m, CPF_INVALIDO, cpf + QStringLiteral(" Inválido"));
            } else if (beneficiado.size() == 18) {
                if (!CodigosAplic::cnpjValido(beneficiado))
                    registrar(m, CNPJ_INVALIDO,
                              QStringLiteral("CNPJ do Beneficiado da Liquidação (Empenho N.º: ") + empenho +
                                  QStringLiteral(" Inválido"));
            } else {
                // Another length can be neither a CPF nor a CNPJ. The two wordings differ on
                // purpose in their subject: the first speaks of a CPF, the second of an
                // identification.
                registrar(m, IDENTIFICACAO_INVALIDA, cpf + QStringLiteral(" Inválido"),
                          QStringLiteral("Identificação do Beneficiado da Liquidação (Empenho N.º: ") +
                              empenho + QStringLiteral(" Inválido"));
            }

            // The annulled trips of other beneficiaries are not in the file: the log says which they are.
            if (l.coluna(QStringLiteral("VIAGENS")).toInt() > 1) {
                // Runs just for commitments with more than one annulled trip. The result has a
                // table of its own, so the row in g stays current for the fields below.
                const TabelaMemoria viagens = ProvedorDados::consultar(
                    m.banco(), VIAGENS_ANULADAS, {l.valorColuna(QStringLiteral("PKEMP"))});
                QList<std::pair<QString, QString>> beneficiados;
                // Columns are read by position, 0 for the beneficiary and 1 for the liquidation,
                // in the order VIAGENS_ANULADAS selects them. The same mask as above makes the
                // first entry equal to the beneficiary in the record, because both queries sort
                // the trips alike.
                for (int i = 0; i < viagens.quantidade(); ++i)
                    beneficiados.append({MascaraCnpjCpfCei(viagens.texto(i, 0)),
                                         QStringLiteral("liquidação ") + viagens.texto(i, 1)});
                const QString lista = beneficiadosDistintos(beneficiados);
                // Several trips of one person give an empty list and no message: whichever was
                // taken, the beneficiary is the same.
                if (!lista.isEmpty())
                    registrar(m, BENEFICIADOS_ANULADOS,
                              QStringLiteral("O Empenho ") + empenho +
                                  QStringLiteral(" tem diárias anuladas de mais de um beneficiado: ") +
                                  lista + QStringLiteral(". A anulação leva o beneficiado ") + beneficiado +
                                  QLatin1Char('.'));
            }

            l.acrescentar();
            l.definir(QStringLiteral("SOLIC_NumProcesso"), CodigosDespesa::numeroProcesso(g));
            l.texto(QStringLiteral("DIAR_IdentificBeneficiado"), beneficiado, 20);
            l.data(QStringLiteral("AEDIAR_Data"), l.coluna(QStringLiteral("DATA")));
            // This is the total annulled on the commitment, not the value of the chosen trip,
            // which supplies just the beneficiary and the motive. One record per commitment keeps
            // that total from being repeated.
            l.valor(QStringLiteral("AEDIAR_Valor"), l.coluna(QStringLiteral("VALOR")));
            l.texto(QStringLiteral("AEDIAR_Motivo"), l.coluna(QStringLiteral("MOTIVO")), 120);
        });
}

// Writes one record for each allowance accounting of the month whose liquidation has a trip. The
// trip tells who is accountable; date and amount come from the accounting itself.
void PRESTACAO_CONTAS_DIARIA(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    m.gerarArquivo(
        {QStringLiteral("PRESTACAO_CONTAS_DIARIA.XML"), QStringLiteral("PRESTACAO_CONTAS_DIARIA")},
        [&] {
            // The accountings of allowances ("D") of the month, each with its liquidation's trip; the process
            // number takes the commitment's year, as SOLICITACAO.XML does. A liquidation with more than one
            // trip wrote its accounting once per trip: the accounting takes the trip of earliest departure.
            const FragmentoSQL mes = CodigosDespesa::mesEEntidade(QStringLiteral("AD.DTPRESTACAO"),
                                                                  QStringLiteral("B.EMPRESA"), c);
            // The numbering restarts for each pair of commitment and liquidation, so trips that
            // leave on 5 and 12 March give ORDEM 1 to the 5th, with VIAGENS 2 on both. NULLS LAST
            // lets a trip without a departure date be chosen only when none has one. The inner
            // join on ORDEM 1 yields at most one row per accounting, and none for a liquidation
            // without trips. APROVADA is the literal 'S', so the accountings go out as approved.
            return FragmentoSQL{
                QStringLiteral("SELECT B.EMPRESA, A.Tipo_Identif AS TIPO_IDENTIF, A.CPF, "
                               "A.MATRICULA, D.NEMPG, A.PKEMP, A.NUMSUB, A.VIAGENS, "
                               "EXTRACT(YEAR FROM D.DATAE) AS ANOEMPENHO, "
                               "AD.dtprestacao AS DTPRESTACAO, "
                               "AD.totalprestacao AS TOTALPRESTACAO, 'S' AS APROVADA, "
                               "'' AS MOTIVO, '' AS PROVIDENCIAS "
                               "FROM DESPESAD AD "
                               "INNER JOIN ") +
                    viagensNumeradas(QStringLiteral("V.PKEMP, V.NUMSUB"),
                                     QStringLiteral("V.DT_SAIDA NULLS LAST")) +
                    QStringLiteral(" A ON A.pkemp = AD.pkemp and A.numsub = AD.NUMSUB AND A.ORDEM = 1 "
                                   "LEFT JOIN DESPES D ON D.PKEMP = A.PKEMP "
                                   "LEFT JOIN DESDIS B ON B.FICHA = D.FICHA "
                                   "WHERE ") +
                    COMPROMISSO_DIARIA + QStringLiteral("  AND AD.tipo = 'D'   AND ") + mes.texto +
                    QStringLiteral(" ORDER BY AD.dtprestacao, D.NEMPG, AD.NUMSUB"),
                mes.parametros};
        },
        [&](LinhaArquivo &l) {
            TabelaMemoria &g = l.consulta();
            // Uses the accounting form of the beneficiary; the list of other trips below must use
            // the same one, or the same person could show up under two identifications.
            const CodigosDespesa::Beneficiado b = CodigosDespesa::beneficiadoDiaria(
                l.coluna(QStringLiteral("TIPO_IDENTIF")), l.coluna(QStringLiteral("MATRICULA")),
                l.coluna(QStringLiteral("CPF")), CodigosDespesa::FormaBeneficiado::PrestacaoContas);
            // The last argument is empty, so here the message about a missing identification does
            // not end with the commitment number as it does for DIARIA.XML.
            verificarIdentificacao(m, TIPO_IDENTIFICACAO_PRESTACAO, IDENTIFICACAO_VAZIA_PRESTACAO, b,
                                   QString());
            // The trips of other beneficiaries are not in the file: the log says which they are.
            if (l.coluna(QStringLiteral("VIAGENS")).toInt() > 1) {
                // The two values are bound in the order of the question marks, commitment and then
                // liquidation. The query sorts as the numbered subquery does, so its first row is
                // the trip the record uses.
                const TabelaMemoria viagens = ProvedorDados::consultar(
                    m.banco(), VIAGENS_DA_LIQUIDACAO,
                    {l.valorColuna(QStringLiteral("PKEMP")), l.valorColuna(QStringLiteral("NUMSUB"))});
                QList<std::pair<QString, QString>> beneficiados;
                // Mind the order of the indexes: the query selects type, CPF, registration and
                // departure (0 to 3), while beneficiadoDiaria takes type, registration and CPF,
                // hence 0, 2, 1. The departure date tells the trips apart in the message, as they
                // share one liquidation.
                for (int i = 0; i < viagens.quantidade(); ++i)
                    beneficiados.append({CodigosDespesa::beneficiadoDiaria(
                                             viagens.texto(i, 0), viagens.texto(i, 2), viagens.texto(i, 1),
                                             CodigosDespesa::FormaBeneficiado::PrestacaoContas)
                                             .identificacao,
                                         QStringLiteral("saída em ") + dataOuVazio(viagens, i, 3)});
                const QString lista = beneficiadosDistintos(beneficiados);
                // Filled only if at least two different beneficiaries turn up, so the message can
                // say which one the record carries and which are left out.
                if (!lista.isEmpty())
                    registrar(m, BENEFICIADOS_PRESTACAO,
                              QStringLiteral("A liquidação ") + l.coluna(QStringLiteral("NUMSUB")) +
                                  QStringLiteral(" do Empenho ") + l.coluna(QStringLiteral("NEMPG")) +
                                  QStringLiteral(" tem viagens de mais de um beneficiado: ") + lista +
                                  QStringLiteral(". A prestação de contas leva o beneficiado ") +
                                  b.identificacao + QLatin1Char('.'));
            }

            // Added after the checks whatever they logged, like the records of the other files.
            l.acrescentar();
            l.definir(QStringLiteral("SOLIC_NumProcesso"), CodigosDespesa::numeroProcesso(g));
            l.texto(QStringLiteral("DIAR_IdentificBeneficiado"), b.identificacao, 20);
            l.data(QStringLiteral("PCDIARIA_Data"), l.coluna(QStringLiteral("DTPRESTACAO")));
            l.valor(QStringLiteral("PCDIARIA_Valor"), l.coluna(QStringLiteral("TOTALPRESTACAO")));
            // The value is the constant from the query, and the two layout fields about a refusal
            // are not set here.
            l.definir(QStringLiteral("PCDIARIA_Aprovada"), l.coluna(QStringLiteral("APROVADA")));
        });
}

// Builds nothing: the engine is told to skip the file, and no layout is declared for it. It is
// still bound in the registry, so its name leads to a generator like the others.
void BILHETE_PASSAGEM(ContextoGeracao &c)
{
    c.motor().pularArquivo(QStringLiteral("BILHETE_PASSAGEM.XML"));
}

// Two sets of names have to match. Each layout carries the name its generator passes to
// gerarArquivo after the file name, with the same capitals ("Solicitacao", "Diaria"), and its
// fields are those the row callbacks set by name.
void registrarGeradoresDiarias(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    // Dates are text of width 10 here and in the layouts below, which is the length of DD/MM/YYYY.
    dados.definirCampos(
        QStringLiteral("Solicitacao"),
        {campoTexto(QStringLiteral("SOLIC_NumProcesso"), 16), campoInteiro(QStringLiteral("SOLIC_Tipo")),
         campoTexto(QStringLiteral("SOLIC_DataProcesso"), 10),
         campoTexto(QStringLiteral("PESS_Matricula"), 10), campoTexto(QStringLiteral("SOLIC_Descricao"), 255),
         campoTexto(QStringLiteral("VEIC_Identificacao"), 30)});
    // The identification type is an integer field, which is why tipoIdentificacao converts the
    // column's text first. ORG_Codigo, UNOR_Codigo and EMP_Numero are not set by name in the row
    // callback, which passes the commitment data to definirEmpenho instead.
    dados.definirCampos(
        QStringLiteral("Diaria"),
        {campoTexto(QStringLiteral("SOLIC_NumProcesso"), 16),
         campoTexto(QStringLiteral("DIAR_IdentificBeneficiado"), 20),
         campoInteiro(QStringLiteral("DIAR_IdentificTipo")), campoTexto(QStringLiteral("DIAR_DataSaida"), 10),
         campoTexto(QStringLiteral("DIAR_DataRetorno"), 10), campoTexto(QStringLiteral("DIAR_Valor"), 17),
         campoTexto(QStringLiteral("DIAR_QtdeDiaria"), 6),
         campoTexto(QStringLiteral("CFPESSD_TipoDiaria"), 1),
         campoTexto(QStringLiteral("CFPESSD_NaturezaDiaria"), 2),
         campoTexto(QStringLiteral("CFPESS_Codigo"), 7),
         campoTexto(QStringLiteral("CFPESSD_DataDocumentoDiaria"), 10),
         campoTexto(QStringLiteral("CFPESSUG_Codigo"), 10),
         campoTexto(QStringLiteral("DIAR_CidadeOrigem"), 50), campoTexto(QStringLiteral("DIAR_Destino"), 50),
         campoTexto(QStringLiteral("DIAR_Objetivo"), 120), campoTexto(QStringLiteral("ORG_Codigo"), 2),
         campoTexto(QStringLiteral("UNOR_Codigo"), 3), campoTexto(QStringLiteral("EMP_Numero"), 11),
         campoTexto(QStringLiteral("DIAR_DataLiquidacao"), 10)});
    // The widths 20 and 120 are repeated as limits in the row callback, so change them in both
    // places.
    dados.definirCampos(QStringLiteral("ANULACAO_ESTORNO_DIARIA"),
                        {campoTexto(QStringLiteral("SOLIC_NumProcesso"), 16),
                         campoTexto(QStringLiteral("DIAR_IdentificBeneficiado"), 20),
                         campoTexto(QStringLiteral("AEDIAR_Data"), 10),
                         campoTexto(QStringLiteral("AEDIAR_Valor"), 17),
                         campoTexto(QStringLiteral("AEDIAR_Motivo"), 120)});
    dados.definirCampos(QStringLiteral("PRESTACAO_CONTAS_DIARIA"),
                        {campoTexto(QStringLiteral("SOLIC_NumProcesso"), 16),
                         campoTexto(QStringLiteral("DIAR_IdentificBeneficiado"), 20),
                         campoTexto(QStringLiteral("PCDIARIA_Data"), 10),
                         campoTexto(QStringLiteral("PCDIARIA_Valor"), 17),
                         campoTexto(QStringLiteral("PCDIARIA_Aprovada"), 1),
                         campoTexto(QStringLiteral("PCDIARIA_MotivoNaoAprovacao"), 250),
                         campoTexto(QStringLiteral("PCDIARIA_Providencias"), 250)});
    // The registry keys are the file names without ".XML". The layouts above are declared first,
    // so a generator is not bound before its fields exist.
    registro.registrarGerador(QStringLiteral("SOLICITACAO"), SOLICITACAO);
    registro.registrarGerador(QStringLiteral("DIARIA"), DIARIA);
    registro.registrarGerador(QStringLiteral("ANULACAO_ESTORNO_DIARIA"), ANULACAO_ESTORNO_DIARIA);
    registro.registrarGerador(QStringLiteral("PRESTACAO_CONTAS_DIARIA"), PRESTACAO_CONTAS_DIARIA);
    registro.registrarGerador(QStringLiteral("BILHETE_PASSAGEM"), BILHETE_PASSAGEM);
}
