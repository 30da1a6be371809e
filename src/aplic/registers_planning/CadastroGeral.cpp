/*
 * Builds two files from the supplier table: the supplier register and the register of each
 * supplier's partners. Each generator gives the engine one function that returns the query with
 * its bound parameters and one that turns a row into a record. The row function reads the columns,
 * logs what is missing or invalid under a numbered check, and then adds the record whether or not
 * a check failed. The monthly load selects by registration month, the other load by the sending
 * date of the bidding processes. The registration function at the end declares the layouts whose
 * field names and widths the row functions repeat, so the two must change together.
 */
#include "CadastroGeral.h"

#include "CodigosAplic.h"
#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "Funcoes.h"
#include "MotorGeracao.h"
#include "RegistroGeradores.h"

#include <QDate>
#include <QVariant>

using namespace TiposRet;

namespace
{

const QString RESOLVER_FORNECEDOR = QStringLiteral("Módulo Contas > Cadastros Auxiliares > 3 - Fornecedores");

// The sending date of the immediate-delivery load ("dd.mm.yyyy") as a date to bind.
QVariant dataEnvio(const ContextoGeracao &c)
{
    // An invalid date becomes a null that still carries the date type. Compared with DTENVIO_TCE
    // in SQL, a null matches no row, so a run without a sending date selects no supplier through
    // these filters.
    const QDate d = c.parametros().dataEnvio();
    return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}

// K occurs as a piece of the text L ("1" and "2" are pieces of "1,2"; so are "," and "1,").
bool pedacoDe(const QString &k, const QString &l)
{
    // The empty test is needed because QString::contains finds an empty text in any text, so a
    // blank column would pass as a listed value. The search runs one way: "10" is not a piece of
    // "1,2", although "1" is.
    return !k.isEmpty() && l.contains(k);
}

// The error of the current row, coded by its check's number with the caption of the field it is about.
class Registro
{
  public:
    // The engine is borrowed, not owned. Each generator keeps its Registro as a local that the row
    // function captures by reference, so both must stay alive until gerarArquivo returns.
    explicit Registro(MotorGeracao &m) : m_m(m) {}
    // Logs and returns, so the caller goes on to its next check and one row can produce several
    // errors. Numbers are counted per file: 1 is the supplier's empty CPF/CNPJ in one generator
    // and the company's in the other.
    void erro(int numero, const QString &campo, const QString &descricao,
              const QString &resolver = RESOLVER_FORNECEDOR)
    {
        m_m.Log(descricao, resolver, m_m.registroAtual(), m_m.codigo(numero, campo));
    }

  private:
    MotorGeracao &m_m;
};

// These captions serve more than one check and are passed to codigo together with the number, so
// they are part of what identifies an error and not just display text.
const QString CPF_CNPJ = QStringLiteral("CPF/CNPJ");
const QString TIPO = QStringLiteral("Tipo");
const QString MUNICIPIO = QStringLiteral("Código do Município");
const QString CEP = QStringLiteral("CEP");

} // namespace

// The query already derives most codes and names its columns after the fields; the row function
// settles what depends on the kind of identification. That makes the person type the pivot of the
// record: company type, size, Simples option and both registrations depend on it.
void CADASTRO_GERAL(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    // Municipality codes the court no longer takes, with the one that replaces them.
    const QString codigoAntigo = QStringLiteral("510452");
    const QString codigoNovo = QStringLiteral("510002");
    // Chooses between the accented and the plain spelling in the message of check 7; the other
    // messages of this generator keep their accents under either policy.
    const bool acentuada = m.politica().textosCodificados;
    Registro reg(m);
    // The second name is the layout declared in registrarGeradoresCadastroGeral, and the two
    // spellings must stay equal.
    m.gerarArquivo(
        {QStringLiteral("CADASTRO_GERAL.XML"), QStringLiteral("Cadastro_Geral")},
        [&] {
            // The e-mail is sent empty: the court's register takes it from elsewhere.
            const QString consulta = QStringLiteral(
                "SELECT A.CODIF, A.INSMF AS CG_IDENTIFICACAO, "
                "CASE WHEN A.CODTIP = '02' THEN 1 WHEN A.CODTIP = '01' THEN 2 END AS CG_TIPOPESSOA, "
                "CASE when (A.TIPO_EMPRESA_TCE not IN (1,2,3,4,5,6,7,8,9,10)) "
                "  or (A.TIPO_EMPRESA_TCE is null) then CASE WHEN A.CODTIP = '02' then '1' else '2' end "
                "else A.TIPO_EMPRESA_TCE end as CG_TIPOEMPRESA, "
                "CASE WHEN substring(A.NACIONALIDADE from 1 for 1) = '1' then '1' "
                "WHEN substring(A.NACIONALIDADE from 1 for 1) = '2' then '2' ELSE '1' "
                "END AS CG_NACIONALIDADE, "
                "A.NOME AS CG_NOME, A.ENDER AS CG_ENDERECO, A.NUMERO AS CG_NUMERO, "
                "A.COMPL AS CG_COMPLEMENTO, A.BAIRRO AS CG_BAIRRO, A.CEPCI AS CG_CIDADE, "
                "Substring(Coalesce(A.codcidade, "
                "    (select Max(T.CODIGO) from tabmunicipio as t "
                "      where t.UF = A.uf and t.nomecidade = A.CEPCI)) from 1 for 6) as CG_CodMunicipio, "
                "A.UF AS CG_UF, A.CEP AS CG_CEP, A.TELEF AS CG_FONE, A.FAX AS CG_CELFONE, '' AS CG_EMAIL, "
                "CASE WHEN A.TIPO_EMPRESA= 'ME' THEN '1' WHEN A.TIPO_EMPRESA= 'EPP' THEN '2' ELSE '3' "
                "END AS CG_MICROPEQUENAEMPRESA, "
                "A.SIMPLESNACIONAL AS CG_SIMPLESNACIONAL, A.inscim as CG_InscricaoMunicipal, "
                "A.inest as CG_InscricaoEstadual "
                "FROM DESFOR A ");
            // The query fills several gaps itself. CODTIP '02' gives person type 1, '01' gives 2,
            // and anything else gives null. A company type that is null or outside 1 to 10 becomes
            // '1' for CODTIP '02' and '2' otherwise. A nationality that does not begin with 2
            // becomes '1'. A null city code is looked up by state and city name, taking the
            // highest match. So a CODTIP '01' supplier with no company type arrives as person type
            // 2 and company type 2.
            QString filtro;
            QVariantList parametros;
            if (c.cargaMensal()) {
                // The year comes from the database (CADCLI.MEXER) and the month from the run's
                // parameters. The subquery is used as a single value, so CADCLI must not return
                // several rows. A supplier without a registration date fails both comparisons and
                // is left out.
                filtro =
                    QStringLiteral(" WHERE EXTRACT(YEAR FROM A.DTCAD) = (SELECT CADCLI.MEXER FROM CADCLI) "
                                   "AND EXTRACT(MONTH FROM A.DTCAD) = ? ");
                parametros << c.parametros().numeroMes();
            } else {
                // Each EXISTS is tied to the outer row by A.CODIF, so a supplier in several
                // processes with this sending date comes out once, where a plain join would repeat
                // it. The parentheses around the whole OR group matter because another AND is
                // appended below, and AND binds tighter than OR.
                filtro =
                    QStringLiteral(" WHERE ((EXISTS( SELECT Z.CODIF FROM DESFOR Z "
                                   "      INNER JOIN PROLIC W ON W.CODIF = Z.CODIF "
                                   "      INNER JOIN CADLIC Y ON Y.NUMLIC = W.NUMLIC "
                                   "      WHERE Y.DTENVIO_TCE = ? AND Z.CODIF = A.CODIF)) "
                                   "  OR (EXISTS( SELECT Z.CODIF FROM DESFOR Z "
                                   "      INNER JOIN DOCUMENTOS_RTF W ON W.NUMERO = Z.CODIF "
                                   "      INNER JOIN PROLIC X ON x.CODIF = z.CODIF "
                                   "      INNER JOIN CADLIC Y ON Y.NUMLIC = x.NUMLIC "
                                   "      WHERE Y.DTENVIO_TCE = ? AND Z.CODIF = A.CODIF)) "
                                   "  OR (EXISTS( SELECT Y.CODIF_ORGAO_CARONA FROM CADLIC Y "
                                   "      LEFT JOIN CENTROCUSTO W ON W.CODCCUSTO = Y.CODCCUSTO "
                                   "      LEFT JOIN CADLICITACAO Z ON Z.NUMLIC = Y.NUMLIC "
                                   "      LEFT JOIN DESFOR F ON F.CODIF = Y.CODIF_ORGAO_CARONA "
                                   "      WHERE Y.DTENVIO_TCE = ? AND Y.CODIF_ORGAO_CARONA = A.CODIF)) ) ");
                const QVariant d = dataEnvio(c);
                // Placeholders are positional: one date for each of the three EXISTS above. Adding
                // or removing a condition there means changing this list too.
                parametros << d << d << d;
            }
            // Applies to both loads. The null test is spelled out because in SQL a null compared
            // with 'N' is not true, so suppliers without a flag would otherwise drop out.
            filtro += QStringLiteral(" AND (( A.ENVIADO_TCE IS NULL ) OR ( A.ENVIADO_TCE = 'N' )) ");
            // Suppliers in code order, so the file and its log come out the same on every run.
            return FragmentoSQL{consulta + filtro + QStringLiteral(" ORDER BY A.CODIF "), parametros};
        },
        [&](LinhaArquivo &l) {
            // The supplier's code serves to name it in the messages; it is not a field of the
            // file.
            const QString n = l.coluna(QStringLiteral("CODIF"));
            // The masked text is what gets classified, validated and written, so the checks speak
            // of the same value the record carries.
            const QString cpfCnpj =
                CodigosAplic::mascaraIdentificacao(l.coluna(QStringLiteral("CG_IDENTIFICACAO")));
            // Columns are read by the query's aliases in capitals, while the layout's fields keep
            // their mixed case.
            QString inscMunicipal = l.coluna(QStringLiteral("CG_INSCRICAOMUNICIPAL"));
            QString inscEstadual = l.coluna(QStringLiteral("CG_INSCRICAOESTADUAL"));
            const QString tipoPessoa = l.coluna(QStringLiteral("CG_TIPOPESSOA"));
            // These stay empty unless a branch below fills them, and an empty one is how the
            // writing part knows that the field does not apply.
            QString tipo, tipoEmpresa, microPequena, simples;

            const CodigosAplic::TipoIdentificacao identificacao = CodigosAplic::tipoIdentificacao(cpfCnpj);
            // A person type from the query wins; the kind of identification fills it in just when
            // CODTIP gave none, so a CPF without CODTIP gets "1" and a CNPJ "2". The empty and
            // other cases leave the type empty even when CODTIP is set, so such a row logs two
            // errors: 1 and 5 when empty, 4 and 15 otherwise.
            switch (identificacao) {
            case CodigosAplic::TipoIdentificacao::Vazia:
                reg.erro(1, CPF_CNPJ,
                         QStringLiteral("CPF/CNPJ do Fornecedor n.º ") + n +
                             QStringLiteral(" não pode ser vazio"));
                break;
            case CodigosAplic::TipoIdentificacao::CPF:
                tipo = tipoPessoa.isEmpty() ? QStringLiteral("1") : tipoPessoa;
                if (!CodigosAplic::cpfValido(cpfCnpj))
                    reg.erro(2, QStringLiteral("CPF"),
                             QStringLiteral("CPF do Fornecedor n.º ") + n + QStringLiteral(" Inválido"));
                break;
            case CodigosAplic::TipoIdentificacao::CNPJ:
                tipo = tipoPessoa.isEmpty() ? QStringLiteral("2") : tipoPessoa;
                if (!CodigosAplic::cnpjValido(cpfCnpj))
                    reg.erro(3, QStringLiteral("CNPJ"),
                             QStringLiteral("CNPJ do Fornecedor n.º ") + n + QStringLiteral(" Inválido"));
                break;
            case CodigosAplic::TipoIdentificacao::Outra:
                reg.erro(4, CPF_CNPJ,
                         QStringLiteral("CPF/CNPJ do Fornecedor n.º ") + n + QStringLiteral(" Inválido"));
                break;
            }
            // Only an identification that is neither a CPF nor a CNPJ leaves the type empty: the code tells
            // an empty one (5) from one of another length (15).
            if (tipo.isEmpty())
                reg.erro(
                    identificacao == CodigosAplic::TipoIdentificacao::Vazia ? 5 : 15, TIPO,
                    QStringLiteral("Tipo do Fornecedor n.º ") + n + QStringLiteral(" Inválido"),
                    QStringLiteral(
                        "Módulo Contas > Cadastros Auxiliares > 3 - Fornecedores - Informar(1 para Pessoa "
                        "Juridica ou 2 para Pessoa Fisica)"));

            // The fields depend on each other in a chain: the size is read for company types 1 and
            // 2, and the Simples option for sizes 1 and 2. With company type "1" and TIPO_EMPRESA
            // 'ME' the size is "1" and the option is evaluated. With any TIPO_EMPRESA other than
            // 'ME' or 'EPP' the size is "3", which is still written, and the option stays empty.
            // Company type "10" stops at the first test and leaves both empty.
            if (tipo == QLatin1String("2")) {
                tipoEmpresa = l.coluna(QStringLiteral("CG_TIPOEMPRESA"));
                if (pedacoDe(tipoEmpresa, QStringLiteral("1,2"))) {
                    microPequena = l.coluna(QStringLiteral("CG_MICROPEQUENAEMPRESA"));
                    if (pedacoDe(microPequena, QStringLiteral("1,2"))) {
                        const QString simplesBanco = l.coluna(QStringLiteral("CG_SIMPLESNACIONAL"));
                        // Blanks are removed for the test alone; on a match the column is passed
                        // on as stored. Null, blank and unlisted values all become "N", and so
                        // does a lower-case "s", since the search is case-sensitive.
                        const QString semBrancos = QString(simplesBanco).remove(QLatin1Char(' '));
                        if (semBrancos.isEmpty())
                            simples = QStringLiteral("N");
                        else if (pedacoDe(semBrancos, QStringLiteral("S,N")))
                            simples = simplesBanco;
                        else
                            simples = QStringLiteral("N");
                    }
                }
                // For type 2 a missing registration is stated in words instead of being sent
                // empty. For any other type, including an empty one, both registrations are
                // cleared even if the database holds them.
                if (inscMunicipal.isEmpty())
                    inscMunicipal = QStringLiteral("NÃO POSSUI");
                if (inscEstadual.isEmpty())
                    inscEstadual = QStringLiteral("NÃO POSSUI");
            } else {
                inscMunicipal.clear();
                inscEstadual.clear();
            }

            if (l.coluna(QStringLiteral("CG_NOME")).isEmpty())
                reg.erro(6, QStringLiteral("Nome"),
                         QStringLiteral("Nome do Fornecedor n.º ") + n +
                             QStringLiteral(" não pode ser vazio"));
            if (l.coluna(QStringLiteral("CG_ENDERECO")).isEmpty())
                reg.erro(7, QStringLiteral("Endereço"),
                         (acentuada ? QStringLiteral("Endereço do Fornecedor n.º ")
                                    : QStringLiteral("Endereco do Fornecedor n.º ")) +
                             n + QStringLiteral(" não pode ser vazio"));
            if (l.coluna(QStringLiteral("CG_BAIRRO")).isEmpty())
                reg.erro(8, QStringLiteral("Bairro"),
                         QStringLiteral("Bairro do Endereço do Fornecedor n.º ") + n +
                             QStringLiteral(" não pode ser vazio"));
            const QString cidade = l.coluna(QStringLiteral("CG_CIDADE"));
            if (cidade.isEmpty())
                reg.erro(9, QStringLiteral("Cidade"),
                         QStringLiteral("Cidade do Fornecedor n.º ") + n +
                             QStringLiteral(" não pode ser vazio"));

            QString municipio = l.coluna(QStringLiteral("CG_CODMUNICIPIO"));
            // The replacement comes before the checks, so the reference lookup and the written
            // field both use the new code.
            if (municipio == codigoAntigo)
                municipio = codigoNovo;
            // Empty here means that the supplier has no city code and that its state and city name
            // matched nothing in tabmunicipio. The lookup in the references is skipped then, so a
            // row logs 10 or 11, not both.
            if (municipio.isEmpty())
                reg.erro(10, MUNICIPIO,
                         QStringLiteral("Código do Municipio do Fornecedor n.º ") + n +
                             QStringLiteral(" não pode ser vazio"));
            else if (!m.referencias().contem(QStringLiteral("MUNICIPIO"), {QStringLiteral("MUN_CODIGO")},
                                             {municipio}))
                reg.erro(11, MUNICIPIO,
                         QStringLiteral("O Código do Municipio \"") + cidade +
                             QStringLiteral("\" do Fornecedor n.º \"") + n +
                             QStringLiteral("\" é inválido. Código Inválido => \"") + municipio +
                             QStringLiteral("\""));

            // A complete CEP takes nine characters, eight digits and a hyphen, which is also the
            // field's width. One of another length is logged with its text and still written.
            const QString cep = FormatarCEP(l.coluna(QStringLiteral("CG_CEP")));
            if (cep.isEmpty())
                reg.erro(12, CEP,
                         QStringLiteral("CEP da Cidade do Fornecedor n.º ") + n +
                             QStringLiteral(" não pode ser vazio"));
            else if (cep.size() != 9)
                reg.erro(13, CEP,
                         QStringLiteral("CEP da Cidade do Fornecedor n.º ") + n +
                             QStringLiteral(" inválido (") + cep + QStringLiteral(")"));
            // UF is a fixed-width column: an empty state comes back as blanks.
            if (l.coluna(QStringLiteral("CG_UF")).trimmed().isEmpty())
                reg.erro(14, QStringLiteral("UF"),
                         QStringLiteral("UF da Cidade do Fornecedor n.º ") + n +
                             QStringLiteral(" não pode ser vazio"));

            // The record is opened after the checks and before its first field is set; no check
            // above prevents it.
            l.acrescentar();
            l.texto(QStringLiteral("CG_Identificacao"), cpfCnpj, 20);
            l.texto(QStringLiteral("CG_TipoPessoa"), tipo, 1);
            // The integer fields are skipped when empty because toLongLong turns an empty text
            // into 0, which would be sent as if it were a code. The size field below follows the
            // same rule.
            if (!tipoEmpresa.isEmpty())
                l.definir(QStringLiteral("CG_TipoEmpresa"), tipoEmpresa.toLongLong());
            l.texto(QStringLiteral("CG_Nacionalidade"), l.coluna(QStringLiteral("CG_NACIONALIDADE")), 1);
            l.texto(QStringLiteral("CG_Nome"), l.coluna(QStringLiteral("CG_NOME")), 60);
            // The comma is added even without a number, and it counts towards the 50 characters.
            // Check 7 looks at the street alone, so an empty street with number 12 is logged and
            // still written as ",12".
            l.texto(QStringLiteral("CG_Endereco"),
                    l.coluna(QStringLiteral("CG_ENDERECO")) + QStringLiteral(",") +
                        l.coluna(QStringLiteral("CG_NUMERO")),
                    50);
            l.texto(QStringLiteral("CG_Complemento"), l.coluna(QStringLiteral("CG_COMPLEMENTO")), 20);
            l.texto(QStringLiteral("CG_Bairro"), l.coluna(QStringLiteral("CG_BAIRRO")), 30);
            l.texto(QStringLiteral("CG_CEP"), cep, 9);
            l.texto(QStringLiteral("CG_Fone"),
                    MascaraCampos(l.coluna(QStringLiteral("CG_FONE")), QStringLiteral("FONE")), 20);
            l.texto(QStringLiteral("CG_CelFone"),
                    MascaraCampos(l.coluna(QStringLiteral("CG_CELFONE")), QStringLiteral("FONE")), 20);
            l.texto(QStringLiteral("CG_Email"), l.coluna(QStringLiteral("CG_EMAIL")), 70);
            if (!microPequena.isEmpty())
                l.definir(QStringLiteral("CG_MicroPequenaEmpresa"), microPequena.toLongLong());
            l.texto(QStringLiteral("CG_OptanteSimplesNacional"), simples, 1);
            l.texto(QStringLiteral("CG_CodMunicipio"), OnlyDigit(municipio).left(6), 6);
            l.texto(QStringLiteral("CG_InscricaoMunicipal"), inscMunicipal, 20);
            l.texto(QStringLiteral("CG_InscricaoEstadual"), inscEstadual, 20);
        });
}

// Produces one record for each pair of company and partner. Both are rows of DESFOR, joined once
// as B (the company) and once as C (the partner); the inner joins drop a pair when either is
// absent from that table.
void CADASTRO_GERAL_SOCIO(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    // Policy switch for checking the company against the supplier file; the test for an empty
    // company identification runs either way.
    const bool verificaFornecedor = m.politica().socioVerificaFornecedor;
    Registro reg(m);
    m.gerarArquivo(
        {QStringLiteral("CADASTRO_GERAL_SOCIO.XML"), QStringLiteral("Cadastro_Geral_Socio")},
        [&] {
            // Here a null nationality alone becomes '1'; other values pass as stored, unlike in
            // the supplier query, which reduces them to '1' or '2'.
            const QString consulta = QStringLiteral(
                "SELECT A.CODIF, A.CODIF_SOCIO, B.INSMF AS CG_IDENTIFICACAO, C.INSMF AS CGS_IDENTIFICACAO, "
                "A.DT_JUNTACOMER AS CGS_DATAJUNTACOMERCIAL, "
                "COALESCE(C.NACIONALIDADE, '1') AS CGS_NACIONALIDADE, C.NOME AS CGS_NOME "
                "FROM DESFOR_SOCIOS A "
                "INNER JOIN DESFOR B ON B.CODIF = A.CODIF "
                "INNER JOIN DESFOR C ON C.CODIF = A.CODIF_SOCIO ");
            QString filtro;
            QVariantList parametros;
            if (c.cargaMensal()) {
                // The month tested is that of the company's registration (B), whereas the sent
                // flag added below is the partner's (C).
                filtro =
                    QStringLiteral("WHERE EXTRACT(YEAR FROM B.DTCAD) = (SELECT CADCLI.MEXER FROM CADCLI) "
                                   "AND EXTRACT(MONTH FROM B.DTCAD) = ? ");
                parametros << c.parametros().numeroMes();
            } else {
                // The supplier query has a third condition, on CODIF_ORGAO_CARONA, with no
                // counterpart here: a company selected there through that column alone brings no
                // partner rows. Two conditions, therefore two dates bound below.
                filtro = QStringLiteral("WHERE ((EXISTS ( SELECT Z.CODIF FROM DESFOR Z "
                                        "      INNER JOIN PROLIC W ON W.CODIF = Z.CODIF "
                                        "      INNER JOIN CADLIC Y ON Y.NUMLIC = W.NUMLIC "
                                        "      WHERE Y.DTENVIO_TCE = ? AND Z.CODIF = A.CODIF )) "
                                        "  OR (EXISTS( SELECT Z.CODIF FROM DESFOR Z "
                                        "      INNER JOIN DOCUMENTOS_RTF W ON W.NUMERO = Z.CODIF "
                                        "      INNER JOIN PROLIC X ON x.CODIF = z.CODIF "
                                        "      INNER JOIN CADLIC Y ON Y.NUMLIC = x.NUMLIC "
                                        "      WHERE Y.DTENVIO_TCE = ? AND Z.CODIF = A.CODIF) )) ");
                const QVariant d = dataEnvio(c);
                parametros << d << d;
            }
            // The partner not yet sent; its company may have been sent before (the parent check then warns).
            filtro += QStringLiteral(" AND (( C.ENVIADO_TCE IS NULL ) OR ( C.ENVIADO_TCE = 'N' )) ");
            return FragmentoSQL{consulta + filtro + QStringLiteral(" ORDER BY A.CODIF, A.CODIF_SOCIO "),
                                parametros};
        },
        [&](LinhaArquivo &l) {
            // Both identifications go through the same mask as in the supplier file. The parent
            // check compares by this text, so a different format on either side would make
            // existing companies look absent.
            const QString fornecedor =
                CodigosAplic::mascaraIdentificacao(l.coluna(QStringLiteral("CG_IDENTIFICACAO")));
            const QString socio =
                CodigosAplic::mascaraIdentificacao(l.coluna(QStringLiteral("CGS_IDENTIFICACAO")));
            const QString codigoSocio = l.coluna(QStringLiteral("CODIF_SOCIO"));
            // An empty company is reported as error 1 and not looked up as well, which would
            // report the same gap twice.
            if (fornecedor.isEmpty())
                reg.erro(1, CPF_CNPJ,
                         QStringLiteral("CPF/CNPJ do Fornecedor (Código: ") +
                             l.coluna(QStringLiteral("CODIF")) + QStringLiteral(") não pode ser vazio"));
            else if (verificaFornecedor)
                m.ValidaChaveEstrangeira(QStringLiteral("CADASTRO_GERAL"), QStringLiteral("CG_Identificacao"),
                                         fornecedor);
            // The message speaks of a supplier but carries the partner's code, because partners
            // are kept in the supplier table and are corrected on the same screen.
            if (socio.isEmpty())
                reg.erro(2, QStringLiteral("CPF/CNPJ do Sócio"),
                         QStringLiteral("CPF/CNPJ do Fornecedor (Código: ") + codigoSocio +
                             QStringLiteral(") não pode ser vazio"));
            const QString nome = l.coluna(QStringLiteral("CGS_NOME"));
            if (nome.isEmpty())
                reg.erro(3, QStringLiteral("Nome do Sócio"),
                         QStringLiteral("Nome do Fornecedor (Código: ") + codigoSocio +
                             QStringLiteral(") não pode ser vazio"));

            // A null date converts to an invalid QDate and leaves the field empty, with no error
            // logged. A valid one is written with leading zeros, so 5 March 2017 gives
            // "05/03/2017", exactly the ten characters of the field.
            const QDate junta = l.valorColuna(QStringLiteral("CGS_DATAJUNTACOMERCIAL")).toDate();
            l.acrescentar();
            l.texto(QStringLiteral("CG_Identificacao"), fornecedor, 20);
            l.texto(QStringLiteral("CGS_Identificacao"), socio, 20);
            l.texto(QStringLiteral("CGS_DataJuntaComercial"),
                    junta.isValid() ? junta.toString(QStringLiteral("dd/MM/yyyy")) : QString(), 10);
            l.texto(QStringLiteral("CGS_Nome"), nome, 50);
            l.texto(QStringLiteral("CGS_Nacionalidade"), l.coluna(QStringLiteral("CGS_NACIONALIDADE")), 1);
        });
}

// Has to run before either generator, since it supplies both the layouts they name and the entries
// by which they are found.
void registrarGeradoresCadastroGeral(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    // The widths repeat those passed to texto in the row function. The two integer fields are the
    // ones set through definir, and they may be left unset in a record.
    dados.definirCampos(
        QStringLiteral("Cadastro_Geral"),
        {campoTexto(QStringLiteral("CG_Identificacao"), 20), campoTexto(QStringLiteral("CG_TipoPessoa"), 1),
         campoInteiro(QStringLiteral("CG_TipoEmpresa")), campoTexto(QStringLiteral("CG_Nacionalidade"), 1),
         campoTexto(QStringLiteral("CG_Nome"), 60), campoTexto(QStringLiteral("CG_Endereco"), 50),
         campoTexto(QStringLiteral("CG_Complemento"), 20), campoTexto(QStringLiteral("CG_Bairro"), 30),
         campoTexto(QStringLiteral("CG_CEP"), 9), campoTexto(QStringLiteral("CG_Fone"), 20),
         campoTexto(QStringLiteral("CG_CelFone"), 20), campoTexto(QStringLiteral("CG_Email"), 70),
         campoInteiro(QStringLiteral("CG_MicroPequenaEmpresa")),
         campoTexto(QStringLiteral("CG_OptanteSimplesNacional"), 1),
         campoTexto(QStringLiteral("CG_CodMunicipio"), 6),
         campoTexto(QStringLiteral("CG_InscricaoMunicipal"), 20),
         campoTexto(QStringLiteral("CG_InscricaoEstadual"), 20)});
    // CG_Identificacao has the same name and width as in the supplier layout, because it is the
    // key by which a partner's record refers to its company.
    dados.definirCampos(QStringLiteral("Cadastro_Geral_Socio"),
                        {campoTexto(QStringLiteral("CG_Identificacao"), 20),
                         campoTexto(QStringLiteral("CGS_Identificacao"), 20),
                         campoTexto(QStringLiteral("CGS_DataJuntaComercial"), 10),
                         campoTexto(QStringLiteral("CGS_Nome"), 50),
                         campoTexto(QStringLiteral("CGS_Nacionalidade"), 1)});
    registro.registrarGerador(QStringLiteral("CADASTRO_GERAL"), CADASTRO_GERAL);
    registro.registrarGerador(QStringLiteral("CADASTRO_GERAL_SOCIO"), CADASTRO_GERAL_SOCIO);
}
