#include "Orgaos.h"

#include "CodigosAplic.h"
#include "CodigosOrcamento.h"
#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "Funcoes.h"
#include "MotorGeracao.h"
#include "RegistroGeradores.h"

#include <QVariant>

using CodigosOrcamento::vazio;
using namespace TiposRet;

namespace
{

const QString RESOLVER_DESPESA =
    QStringLiteral("Módulo Contas > Cadastros Auxiliares > 1 - Tabela da Despesa");

// Organs of the legislative and executive courts' types 24 and 27 belong to another account for entities
// of type 1; an organ without type stays.
QString filtroTipoOrgao(MotorGeracao &m)
{
    return m.tipoEntidade() == QLatin1String("1")
               ? QStringLiteral("  and ((B.CODAUDESP IS NULL) OR (B.CODAUDESP NOT IN ('24','27'))) ")
               : QString();
}

// The monthly load's allocation lines (A, of DESDIS) opened outside the budget with a movement in the month:
// the organs and units the budget did not have.
FragmentoSQL fichasNovasDoMes(const ContextoGeracao &c)
{
    return {QStringLiteral("  AND A.DOTAC = 0 "
                           "  AND A.FICHA IN (SELECT Y.FICHA FROM DESALD Y "
                           "    WHERE EXTRACT(MONTH FROM Y.DTLAN) = ? "
                           "      AND EXTRACT(YEAR FROM Y.DTLAN) = (SELECT CADCLI.MEXER FROM CADCLI)) "),
            {c.parametros().numeroMes()}};
}

} // namespace

void ORGAO(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    const auto consulta = [&] {
        if (!c.cargaMensal())
            return FragmentoSQL{QStringLiteral("SELECT DISTINCT A.ORGAO AS ORG_CODIGO, B.NOME AS ORG_NOME "
                                               "FROM DESORC A "
                                               "INNER JOIN TABORGAO B ON B.ORGAO = A.ORGAO "
                                               "where (Upper(Substring(b.nome from 1 for 5)) <> 'EXTRA' "
                                               "  and A.Poder <> 99 and B.Poder <> 99 ) ") +
                                filtroTipoOrgao(m)};
        return QStringLiteral("SELECT DISTINCT A.EMPRESA, A.ORGAO AS ORG_CODIGO, B.NOME AS ORG_NOME "
                              "FROM DESDIS A "
                              "INNER JOIN TABORGAO B ON B.ORGAO = A.ORGAO "
                              "WHERE A.ORGAO NOT IN (SELECT DISTINCT Z.ORGAO FROM DESORC Z "
                              "    WHERE Z.EMPRESA = A.EMPRESA) ") +
               fichasNovasDoMes(c) +
               QStringLiteral("  and (Upper(Substring(b.nome from 1 for 5)) <> 'EXTRA' "
                              "  and A.Poder <> 99 and B.Poder <> 99 ) ") +
               filtroTipoOrgao(m) + c.daEntidade(QStringLiteral("A.EMPRESA"));
    };
    m.gerarArquivo({QStringLiteral("ORGAO.XML"), QStringLiteral("Orgao")}, consulta, [&](LinhaArquivo &l) {
        const QString codigoOrgao = l.coluna(QStringLiteral("ORG_CODIGO"));
        const QString nome = l.coluna(QStringLiteral("ORG_NOME"));
        if (vazio(nome))
            m.Log(QStringLiteral("Nome do Orgão não pode ser vazio (Orgão:") + codigoOrgao +
                      QStringLiteral(")"),
                  RESOLVER_DESPESA, l.registro(), m.codigo(1, QStringLiteral("Orgão")));
        if (codigoOrgao.size() > 2)
            m.Log(QStringLiteral("Código do Orgão não pode ser maior que 2 Digitos (Orgão:") + codigoOrgao +
                      QStringLiteral(")"),
                  RESOLVER_DESPESA, l.registro(), m.codigo(2, QStringLiteral("Orgão")));
        const QString codigo2 = Ret(S, codigoOrgao, 2);
        if (l.registros().localizar(QStringLiteral("ORG_Codigo"), codigo2) >= 0)
            m.Log(QStringLiteral("Código do Orgão em Duplicidade (Orgão: ") + codigoOrgao +
                      QStringLiteral(")"),
                  QStringLiteral(
                      "Módulo Contas > Cadastros Auxiliares > 1 - Tabela da Despesa. (Só pode haver um "
                      "orgão para cada entidade. Tente cadastrar um orgão diferente para cada entidade)"),
                  l.registro(), m.codigo(3, QStringLiteral("Orgão")));
        l.acrescentar();
        l.definir(QStringLiteral("ORG_Codigo"), codigo2);
        l.texto(QStringLiteral("ORG_Nome"), nome, 120);
    });
}

void ORGAO_TIPO(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    // The same exclusion as ORGAO.XML, keeping organs without type so that they draw their error.
    const auto consulta = [&] {
        if (!c.cargaMensal())
            return FragmentoSQL{
                QStringLiteral("SELECT DISTINCT A.ORGAO AS ORG_CODIGO, B.CODAUDESP AS ORG_TIPO "
                               "FROM DESORC A "
                               "INNER JOIN TABORGAO B ON B.ORGAO = A.ORGAO "
                               "where B.PODER <> 99 ") +
                filtroTipoOrgao(m)};
        return QStringLiteral("SELECT DISTINCT A.EMPRESA, A.ORGAO AS ORG_CODIGO, B.CODAUDESP AS ORG_TIPO "
                              "FROM DESDIS A "
                              "INNER JOIN TABORGAO B ON B.ORGAO = A.ORGAO "
                              "WHERE A.ORGAO NOT IN (SELECT DISTINCT Z.ORGAO FROM DESORC Z "
                              "    WHERE Z.EMPRESA = A.EMPRESA) "
                              "  AND B.PODER <> 99 ") +
               fichasNovasDoMes(c) + filtroTipoOrgao(m) + c.daEntidade(QStringLiteral("A.EMPRESA"));
    };
    m.gerarArquivo({QStringLiteral("ORGAO_TIPO.XML"), QStringLiteral("Orgao_Tipo")}, consulta,
                   [&](LinhaArquivo &l) {
                       const QString codigoOrgao = l.coluna(QStringLiteral("ORG_CODIGO"));
                       const QString tipo = l.coluna(QStringLiteral("ORG_TIPO"));
                       if (vazio(tipo))
                           m.Log(QStringLiteral("Tipo do Orgão não pode ser vazio (Orgao:") + codigoOrgao +
                                     QStringLiteral(")"),
                                 QStringLiteral("Módulo Aplic > Configurações > Tipo de Orgão"), l.registro(),
                                 m.codigo(1, QStringLiteral("Tipo do Orgão")));
                       l.acrescentar();
                       l.texto(QStringLiteral("ORG_Codigo"), codigoOrgao, 2);
                       l.definir(QStringLiteral("ORG_Tipo"), Ret(QStringLiteral("I"), tipo, 1).toLongLong());
                   });
}

void UNIDADE_ORCAMENTARIA(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    const auto consulta = [&] {
        if (!c.cargaMensal())
            // The budget's own power is tested, so a unit missing from the register is still listed and
            // draws the errors of its missing law and name.
            return QStringLiteral(
                       "SELECT DISTINCT A.EMPRESA, A.ORGAO AS ORG_CODIGO, A.UNIDADE AS UNOR_CODIGO, "
                       "B.NOME AS UNOR_NOME, B.LEI_NUMERO AS LEI_NUMERO, c.lei_ano as anolei "
                       "FROM DESORC A "
                       "LEFT JOIN TABUNIDADE B ON B.PODER = A.PODER AND B.ORGAO = A.ORGAO "
                       "  AND B.UNIDADE = A.UNIDADE "
                       "LEFT JOIN TCEMT_LEI C ON C.LEI_NUMERO = B.LEI_NUMERO "
                       "WHERE A.PODER <> 99 ") +
                   c.daEntidade(QStringLiteral("A.EMPRESA"));
        return QStringLiteral("SELECT DISTINCT A.EMPRESA, A.ORGAO AS ORG_CODIGO, A.UNIDADE AS UNOR_CODIGO, "
                              "B.NOME AS UNOR_NOME, B.LEI_NUMERO AS LEI_NUMERO, c.lei_ano as anolei "
                              "FROM DESDIS A "
                              "INNER JOIN TABUNIDADE B ON B.ORGAO = A.ORGAO AND B.UNIDADE = A.UNIDADE "
                              "LEFT JOIN TCEMT_LEI C ON C.LEI_NUMERO = B.LEI_NUMERO "
                              "WHERE A.ORGAO||A.UNIDADE NOT IN (SELECT DISTINCT Z.ORGAO||Z.UNIDADE "
                              "    FROM DESORC Z WHERE Z.EMPRESA = A.EMPRESA) ") +
               fichasNovasDoMes(c) + c.daEntidade(QStringLiteral("A.EMPRESA"));
    };

    const QString resolverLei = QStringLiteral("Menu Lanç. Manual > 07 - Unidade Orçamentária");
    const QString assunto = QStringLiteral("Unidade Orçamentária");
    m.gerarArquivo(
        {QStringLiteral("UNIDADE_ORCAMENTARIA.XML"), QStringLiteral("Unidade_Orcamentaria")}, consulta,
        [&](LinhaArquivo &l) {
            const QString codigoOrgao = l.coluna(QStringLiteral("ORG_CODIGO"));
            const QString unidade = l.coluna(QStringLiteral("UNOR_CODIGO"));
            const QString nome = l.coluna(QStringLiteral("UNOR_NOME"));
            const QString leiNumero = l.coluna(QStringLiteral("LEI_NUMERO"));
            const QString anoLei = l.coluna(QStringLiteral("ANOLEI"));
            const QString u3 = STRZERO(unidade, 3);

            QString lei;
            if (vazio(leiNumero)) {
                m.Log(QStringLiteral("Lei da Unidade Orçamentária do Orgão não pode ser vazio (Orgão:") +
                          codigoOrgao + QStringLiteral(".") + u3 + QStringLiteral(" - ") + nome +
                          QStringLiteral(")"),
                      resolverLei, l.registro(), m.codigo(1, assunto));
            } else if (vazio(anoLei)) {
                m.Log(QStringLiteral("Data da Lei ") + leiNumero +
                          QStringLiteral(" da Unidade Orçamentária do Orgão não pode ser vazio (Orgão:") +
                          codigoOrgao + QStringLiteral(".") + u3 + QStringLiteral(")"),
                      resolverLei, l.registro(), m.codigo(2, assunto));
            } else {
                lei = m.VerificaLEI(QStringLiteral("LEI"), leiNumero, true, QString(),
                                    l.coluna(QStringLiteral("EMPRESA")), anoLei);
            }
            if (vazio(nome))
                m.Log(QStringLiteral("Nome do Orgão não pode ser vazio (Orgão:") + codigoOrgao +
                          QStringLiteral(".") + u3 + QStringLiteral(")"),
                      RESOLVER_DESPESA, l.registro(), m.codigo(3, assunto));

            l.acrescentar();
            l.texto(QStringLiteral("ORG_Codigo"), codigoOrgao, 2);
            l.definir(QStringLiteral("UNOR_Codigo"),
                      CodigosAplic::codigoUnidade(unidade, c.opcoes().CkZeroADireitaNaUnidade));
            l.texto(QStringLiteral("UNOR_Nome"), nome, 120);
            l.texto(QStringLiteral("LEI_Numero"), lei, 10);
        });
}

void registrarGeradoresOrgaos(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    dados.definirCampos(QStringLiteral("Orgao"), {campoTexto(QStringLiteral("ORG_Codigo"), 2),
                                                  campoTexto(QStringLiteral("ORG_Nome"), 120)});
    dados.definirCampos(QStringLiteral("Orgao_Tipo"), {campoTexto(QStringLiteral("ORG_Codigo"), 2),
                                                       campoInteiro(QStringLiteral("ORG_Tipo"))});
    dados.definirCampos(
        QStringLiteral("Unidade_Orcamentaria"),
        {campoTexto(QStringLiteral("ORG_Codigo"), 2), campoTexto(QStringLiteral("UNOR_Codigo"), 3),
         campoTexto(QStringLiteral("UNOR_Nome"), 120), campoTexto(QStringLiteral("LEI_Numero"), 10)});
    registro.registrarGerador(QStringLiteral("ORGAO"), ORGAO);
    registro.registrarGerador(QStringLiteral("ORGAO_TIPO"), ORGAO_TIPO);
    registro.registrarGerador(QStringLiteral("UNIDADE_ORCAMENTARIA"), UNIDADE_ORCAMENTARIA);
}
