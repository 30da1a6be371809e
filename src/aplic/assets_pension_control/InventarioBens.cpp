/*
 * Generates four XML files on the inventory of movable goods: committees, their members, and the
 * inventory total. Each generator joins SQL text and its bound values into one query and passes it
 * to the engine's gerarArquivo with a lambda that turns a result row into a file record. Two rules
 * choose the committees: COMISSAO_INV_BENS_MOVEIS and MEMBRO_INVENTARIO_BENS_MOVEIS filter on the
 * appointment date through mesDoExercicio, while the other two take the single committee from
 * comissaoInventario. registrarGeradoresInventarioBens declares the layouts and binds the
 * generators, so a layout name or field must be spelled alike in both places.
 */
#include "InventarioBens.h"

#include "CodigosAlmoxarifadoFrota.h"
#include "CodigosAplic.h"
#include "CodigosPatrimonio.h"
#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "Funcoes.h"
#include "MotorGeracao.h"
#include "RegistroGeradores.h"

#include <QDate>

using CodigosPatrimonio::PORTARIA;
using CodigosPatrimonio::TIPO_MEMBRO;

namespace
{

// Raised by INVENTARIO_BENS_MOVEIS when its row comes back without a PORTARIA, which includes the
// case of no committee appointed by the month's last day.
const Verificacao PORTARIA_INVENTARIO{1, u"Número da Portaria",
                                      u"Módulo Patrimonio > Menu Tabelas > Cadastro de Comissão > Deverá "
                                      u"haver pelo menos uma comissão cadastrada com "
                                      u"sua portaria. Caso ja tenha cadastrado, verifique tambem os "
                                      u"registros de movimentação de bens se foi informado "
                                      u"o código de comissão. (Necessário para todos os registros)"};
// The 5 characters promised in this message depend on LARGURA_NOME_INVENTARIO and on how
// nomeArquivoInventario builds the name; a change to either calls for a new look at the text.
const Verificacao PORTARIA_LONGA{
    2, u"Número da Portaria",
    u"Módulo Patrimonio > Menu Tabelas > Cadastro de Comissão: o número da portaria "
    u"cabe no nome do arquivo com até 5 caracteres."};

// The width of INV_NomeArqPDF.
constexpr int LARGURA_NOME_INVENTARIO = 20;

// Gives all four files the same CMINV_NumPortaria for the same committee. It reads its columns by
// name, so a query whose lambda calls it has to yield PORTARIA and ANOPORTARIA, which is why each
// one starts with the PORTARIA fragment for its own table alias.
QString numeroPortaria(LinhaArquivo &l)
{
    return CodigosPatrimonio::numeroPortaria(l.coluna(QStringLiteral("PORTARIA")),
                                             l.coluna(QStringLiteral("ANOPORTARIA")));
}

// The last day of the load's month.
QDate ultimoDia(const ContextoGeracao &c)
{
    // PegaDia supplies the length of the month, so month 02 of 2016 gives 29/02/2016 and of 2017
    // gives 28/02/2017. The month has to be 1 to 12, as QDate is invalid for any other.
    return QDate(c.parametros().numeroAno(), c.parametros().numeroMes(),
                 PegaDia(c.parametros().mes(), c.parametros().ano()).toInt());
}

// The inventory committee: the latest appointed on or before the month's last day (on the same day, the
// highest code). Both the inventory and the list of its members name it.
FragmentoSQL comissaoInventario(const ContextoGeracao &c)
{
    // A scalar subquery with one bound date, to be placed after an equals sign. With code 3
    // appointed on 10/01 and codes 5 and 7 both on 20/02, the January load gets 3 and the February
    // load gets 7. It yields null when no committee is old enough, and a committee without a date
    // is never chosen. There is no entity condition, so the choice does not depend on the entity
    // being loaded.
    return {QStringLiteral("(SELECT FIRST 1 Y.CODIGO_COM FROM PT_COMISSAO_REAV Y WHERE Y.DTPORTARIA_COM <= ? "
                           "  ORDER BY Y.DTPORTARIA_COM DESC, Y.CODIGO_COM DESC)"),
            {ultimoDia(c)}};
}

// The identification type as the file's integer; null when it is no number.
QVariant tipoIdentificacao(const QString &tipo)
{
    // Only the first character after trimming counts: " 2" gives 2 and "12" gives 1. Blank text or
    // a leading letter fails the conversion and gives a null QVariant instead of a misleading 0.
    bool ok = false;
    const qlonglong n = tipo.trimmed().left(1).toLongLong(&ok);
    return ok ? QVariant(n) : QVariant();
}

} // namespace

// Lists the committees themselves, so a month without appointments matches no row, even though an
// older committee may still be the one named by INVENTARIO_BENS_MOVEIS.
void COMISSAO_INV_BENS_MOVEIS(ContextoGeracao &c)
{
    // The condition's text and its values travel together: the text goes after WHERE, and its
    // parameters are the only ones this query binds.
    const FragmentoSQL mes = CodigosPatrimonio::mesDoExercicio(QStringLiteral("A.DTPORTARIA_COM"), c);
    const FragmentoSQL consulta{
        QStringLiteral("SELECT") + PORTARIA.arg(QLatin1Char('A')) +
            QStringLiteral(", A.DTPORTARIA_COM AS DATAPORTARIA "
                           "FROM PT_COMISSAO_REAV A "
                           "WHERE") +
            mes.texto + QStringLiteral(" ORDER BY A.DTPORTARIA_COM, A.PORTARIA_COM, A.CODIGO_COM"),
        mes.parametros};
    c.motor().gerarArquivo(
        {QStringLiteral("COMISSAO_INV_BENS_MOVEIS.XML"), QStringLiteral("Comissao_Inv_Bens_Moveis")},
        consulta, [](LinhaArquivo &l) {
            l.acrescentar();
            l.texto(QStringLiteral("CMINV_NumPortaria"), numeroPortaria(l), 16);
            l.data(QStringLiteral("CMINV_DataPortaria"), l.coluna(QStringLiteral("DATAPORTARIA")));
            // The query selects no document name, so this field is written empty.
            l.texto(QStringLiteral("CMINV_NomeArqPDF"), QString(), 22);
        });
}

// Writes the inventory's value with its committee. Selecting from RDB$DATABASE, Firebird's one-row
// table, with a LEFT JOIN keeps a row even when no committee exists; an inner join would drop it
// and the missing order number would go unreported. The sum filters the entity on the movement,
// not on the asset, and COALESCE makes it 0 when nothing matches. A movement with a null TIPO_MOV
// is left out as well, because NOT IN is then unknown.
void INVENTARIO_BENS_MOVEIS(ContextoGeracao &c)
{
    // Bound twice, once for the asset's registration date and once for the movement's date. Values
    // are matched to the question marks by position: entity, day, day, entity, then the
    // committee's own date, which comes last because its subquery closes the text. The first one
    // needs its CAST because Firebird cannot infer the type of a bare parameter in a select list.
    const QDate dia = ultimoDia(c);
    const FragmentoSQL comissao = comissaoInventario(c);
    // The assets registered up to the last day or in an earlier year; their movements up to that day,
    // other than "S" and "C", of the chosen entity.
    const FragmentoSQL consulta{
        QStringLiteral("SELECT CAST(? AS INTEGER) AS EMPRESA,") + PORTARIA.arg(QLatin1Char('C')) +
            QStringLiteral(", "
                           "(SELECT COALESCE(SUM(M.VALOR_MOV), 0) FROM PT_MOVBEM M "
                           "  INNER JOIN PT_CADPAT A ON A.CODIGO_PAT = M.CODIGO_PAT_MOV "
                           "  WHERE (A.DATAE_PAT <= ? "
                           "    OR EXTRACT(YEAR FROM A.DATAE_PAT) < (SELECT CADCLI.MEXER FROM CADCLI)) "
                           "  AND M.TIPO_MOV NOT IN ('S', 'C') AND M.DATA_MOV <= ? "
                           "  AND M.EMPRESA_MOV = ?) AS VALTOTAL "
                           "FROM RDB$DATABASE "
                           "LEFT JOIN PT_COMISSAO_REAV C ON C.CODIGO_COM = ") +
            comissao.texto,
        QVariantList{c.parametros().entidade(), dia, dia, c.parametros().entidade()} + comissao.parametros};

    c.motor().gerarArquivo(
        {QStringLiteral("INVENTARIO_BENS_MOVEIS.XML"), QStringLiteral("INVENTARIO_BENS_MOVEIS")}, consulta,
        [&c](LinhaArquivo &l) {
            const QString portaria = l.coluna(QStringLiteral("PORTARIA"));
            // Empty both when the join found no committee and when the committee found has no
            // number.
            if (portaria.isEmpty())
                l.verificar(PORTARIA_INVENTARIO, QStringLiteral("Numero da Portaria não pode ser vazia."));
            const QString documento = CodigosAlmoxarifadoFrota::nomeArquivoInventario(
                c.parametros().ano(), c.parametros().mes(), portaria);
            // A longer name would be cut by its field, and the record would name a file that is not there.
            if (const QString excedente =
                    CodigosAplic::nomeArquivoExcedente(documento, LARGURA_NOME_INVENTARIO);
                !excedente.isEmpty())
                l.verificar(PORTARIA_LONGA, QStringLiteral("Número da Portaria ") + portaria.trimmed() +
                                                QStringLiteral(" longo demais: ") + excedente);
            l.acrescentar();
            l.texto(QStringLiteral("CMINV_NumPortaria"), numeroPortaria(l), 16);
            // The period is always the whole year, 01/01/2017 to 31/12/2017 for a 2017 load,
            // whereas the total stops at the last day of the load's month.
            l.definir(QStringLiteral("INV_DataInicio"), QStringLiteral("01/01/") + c.parametros().ano());
            l.definir(QStringLiteral("INV_DataConclusao"), QStringLiteral("31/12/") + c.parametros().ano());
            l.valor(QStringLiteral("INV_ValTotal"), l.coluna(QStringLiteral("VALTOTAL")));
            l.texto(QStringLiteral("INV_NomeArqPDF"), documento, LARGURA_NOME_INVENTARIO);
        });
}

// Lists the members of the one committee that INVENTARIO_BENS_MOVEIS names. Without such a
// committee the comparison is with null, so no row matches and the file gets no members.
void MEMBRO_COM_INV_BENS_MOVEIS(ContextoGeracao &c)
{
    const FragmentoSQL comissao = comissaoInventario(c);
    // ORDER BY goes by column position, so adding or moving a column in the PORTARIA or
    // membroComissaoSQL fragment changes the sort without any error.
    const FragmentoSQL consulta{QStringLiteral("SELECT") + PORTARIA.arg(QLatin1Char('B')) +
                                    QStringLiteral(", ") +
                                    CodigosAlmoxarifadoFrota::membroComissaoSQL(QStringLiteral("A")) +
                                    QStringLiteral(" FROM PT_MEMBRO_COM_REAV A "
                                                   "INNER JOIN PT_COMISSAO_REAV B ON B.CODIGO_COM = "
                                                   "A.CODIGO_COM_MEM "
                                                   "WHERE B.CODIGO_COM = ") +
                                    comissao.texto + QStringLiteral(" ORDER BY 1, 2, 4, 3"),
                                comissao.parametros};
    c.motor().gerarArquivo(
        {QStringLiteral("MEMBRO_COM_INV_BENS_MOVEIS.XML"), QStringLiteral("MEMBRO_COM_INV_BENS_MOVEIS")},
        consulta, [](LinhaArquivo &l) {
            MotorGeracao &m = l.motor();
            const QString identificador = l.coluna(QStringLiteral("IDENTIFICACAO"));
            const QString tipo = l.coluna(QStringLiteral("TIPO"));
            // Only a registration number is checked; a CPF is written masked as it is.
            const QString identificacao =
                tipo == QLatin1String("1")
                    ? CodigosAplic::ValidarRESP_IdentificResponsavel(
                          m, identificador, QStringLiteral("PATRIMONIO"), m.registroAtual())
                    : MascaraCnpjCpfCei(identificador);
            l.acrescentar();
            l.texto(QStringLiteral("CMINV_NumPortaria"), numeroPortaria(l), 16);
            l.texto(QStringLiteral("MCIBM_IdentificMembro"), identificacao, 20);
            l.definir(QStringLiteral("MCIBM_IdentificTipo"), tipoIdentificacao(tipo));
        });
}

// Lists the members of every committee that passes the month condition, not just the latest one,
// hence the extra DATAPORTARIA column, which leads the sort.
void MEMBRO_INVENTARIO_BENS_MOVEIS(ContextoGeracao &c)
{
    const FragmentoSQL mes = CodigosPatrimonio::mesDoExercicio(QStringLiteral("B.DTPORTARIA_COM"), c);
    const FragmentoSQL consulta{QStringLiteral("SELECT") + PORTARIA.arg(QLatin1Char('B')) +
                                    QStringLiteral(", ") +
                                    CodigosAlmoxarifadoFrota::membroComissaoSQL(QStringLiteral("A")) +
                                    QStringLiteral(", B.DTPORTARIA_COM AS DATAPORTARIA "
                                                   "FROM PT_MEMBRO_COM_REAV A "
                                                   "INNER JOIN PT_COMISSAO_REAV B ON B.CODIGO_COM = "
                                                   "A.CODIGO_COM_MEM "
                                                   "WHERE") +
                                    mes.texto + QStringLiteral(" ORDER BY 5, 1, 2, 4, 3"),
                                mes.parametros};
    c.motor().gerarArquivo(
        {QStringLiteral("MEMBRO_INVENTARIO_BENS_MOVEIS.XML"),
         QStringLiteral("MEMBRO_INVENTARIO_BENS_MOVEIS")},
        consulta, [](LinhaArquivo &l) {
            MotorGeracao &m = l.motor();
            const QString identificador = l.coluna(QStringLiteral("IDENTIFICACAO"));
            // Unlike in MEMBRO_COM_INV_BENS_MOVEIS, the identifier goes through this validation
            // whatever its type.
            const QString identificacao = CodigosAplic::ValidarRESP_IdentificResponsavel(
                m, identificador, QStringLiteral("PATRIMONIO"), m.registroAtual());
            const QString tipo = l.coluna(QStringLiteral("TIPO"));
            // A type made only of blanks counts as missing; tipoIdentificacao returns null for it.
            if (tipo.trimmed().isEmpty())
                l.verificar(
                    TIPO_MEMBRO,
                    QStringLiteral("Identificação do Membro da Comissão não Informado. CPF/Matricula: ") +
                        identificador);
            l.acrescentar();
            l.texto(QStringLiteral("CMINV_NumPortaria"), numeroPortaria(l), 16);
            l.texto(QStringLiteral("MIBM_IdentificMembro"), identificacao, 20);
            // Here the start date is the committee's appointment date, not the 01/01 that
            // INVENTARIO_BENS_MOVEIS writes in its field of the same name.
            l.data(QStringLiteral("INV_DataInicio"), l.coluna(QStringLiteral("DATAPORTARIA")));
            l.definir(QStringLiteral("MIBM_IdentificTipo"), tipoIdentificacao(tipo));
        });
}

// Declares the layouts before binding the generators that fill them. The text widths repeat those
// the lambdas pass to l.texto, so both must change together.
void registrarGeradoresInventarioBens(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    // This layout name is in mixed case, as in the gerarArquivo call of COMISSAO_INV_BENS_MOVEIS,
    // while the generator is bound below under the upper-case name.
    dados.definirCampos(QStringLiteral("Comissao_Inv_Bens_Moveis"),
                        {campoTexto(QStringLiteral("CMINV_NumPortaria"), 16),
                         campoTexto(QStringLiteral("CMINV_DataPortaria"), 10),
                         campoTexto(QStringLiteral("CMINV_NomeArqPDF"), 22)});
    dados.definirCampos(QStringLiteral("MEMBRO_COM_INV_BENS_MOVEIS"),
                        {campoTexto(QStringLiteral("CMINV_NumPortaria"), 16),
                         campoTexto(QStringLiteral("MCIBM_IdentificMembro"), 20),
                         campoInteiro(QStringLiteral("MCIBM_IdentificTipo"))});
    dados.definirCampos(QStringLiteral("MEMBRO_INVENTARIO_BENS_MOVEIS"),
                        {campoTexto(QStringLiteral("CMINV_NumPortaria"), 16),
                         campoTexto(QStringLiteral("MIBM_IdentificMembro"), 20),
                         campoTexto(QStringLiteral("INV_DataInicio"), 10),
                         campoInteiro(QStringLiteral("MIBM_IdentificTipo"))});
    // Dates are declared as text of 10 characters, the length of 01/01/2017. The file name shares
    // its width constant with the length check, so the two cannot drift apart.
    dados.definirCampos(QStringLiteral("INVENTARIO_BENS_MOVEIS"),
                        {campoTexto(QStringLiteral("CMINV_NumPortaria"), 16),
                         campoTexto(QStringLiteral("INV_DataInicio"), 10),
                         campoTexto(QStringLiteral("INV_DataConclusao"), 10),
                         campoTexto(QStringLiteral("INV_ValTotal"), 17),
                         campoTexto(QStringLiteral("INV_NomeArqPDF"), LARGURA_NOME_INVENTARIO)});
    registro.registrarGerador(QStringLiteral("COMISSAO_INV_BENS_MOVEIS"), COMISSAO_INV_BENS_MOVEIS);
    registro.registrarGerador(QStringLiteral("INVENTARIO_BENS_MOVEIS"), INVENTARIO_BENS_MOVEIS);
    registro.registrarGerador(QStringLiteral("MEMBRO_COM_INV_BENS_MOVEIS"), MEMBRO_COM_INV_BENS_MOVEIS);
    registro.registrarGerador(QStringLiteral("MEMBRO_INVENTARIO_BENS_MOVEIS"), MEMBRO_INVENTARIO_BENS_MOVEIS);
}
