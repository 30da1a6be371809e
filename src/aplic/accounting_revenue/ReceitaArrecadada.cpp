#include "ReceitaArrecadada.h"

#include "CodigosBancarios.h"
#include "CodigosContabilReceita.h"
#include "CodigosReceita.h"
#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "Funcoes.h"
#include "MotorGeracao.h"
#include "ReceitasAplic.h"
#include "RegistroGeradores.h"

using CodigosContabilReceita::juntar;
using namespace CodigosReceita;

namespace
{

const QString LAYOUT_BANCO = QStringLiteral("Receita_Arrecadada_Bco");
const QString LAYOUT_OUTROS = QStringLiteral("Receita_Arrecadada_Outros");

// Entries posted to a revenue line (B) on an account (C), with the line's source and heading.
const QString DE_RECEITA = QStringLiteral("FROM RECEIT A "
                                          "INNER JOIN RECDIS B ON B.FICHA = A.FICHA "
                                          "LEFT JOIN RECTAB RT ON RT.CODRE = B.CODRE "
                                          "INNER JOIN DESCON C ON C.CONTA = A.CONTA "
                                          "LEFT JOIN FONRO FO ON FO.FONRO = B.FONRO ");
// Entries posted to a deduction line (RD) of a revenue line (B).
const QString DE_DEDUCAO = QStringLiteral("FROM RECEIT A "
                                          "INNER JOIN RECORC_DEDUCOES RD ON RD.FICHA = A.FICHADEDUZ "
                                          "INNER JOIN RECDIS B ON B.FICHA = RD.FICHA "
                                          "LEFT JOIN RECORC RO ON RO.FICHA = RD.FICHA "
                                          "LEFT JOIN FONRO FO ON FO.FONRO = RO.FONRO "
                                          "INNER JOIN DESCON C ON C.CONTA = A.CONTA ");
const QString SINAL_RECEITA =
    QStringLiteral(" AND ((CAST(A.VAREC AS NUMERIC(14,2)) > 0 AND B.CODRE NOT LIKE '9%') "
                   "OR (B.CODRE LIKE '9%' AND A.VAREC < 0)) ");
const QString SEM_RENDIMENTO_NEGATIVO =
    QStringLiteral(" AND NOT ((B.CODRE LIKE '1328%') AND (CAST(A.VAREC AS NUMERIC(14,2)) < 0)) ");

// Budget revenue that is not a deduction (the run's deduction prefixes).
FragmentoSQL receitaOrcamentaria(const ContextoGeracao &c)
{
    FragmentoSQL r{QStringLiteral(" B.EXTRA = 'N' AND B.CODRE NOT LIKE ? "),
                   {c.CodRECDeduz1 + QLatin1Char('%')}};
    if (!c.CodRECDeduz2.isEmpty())
        r += FragmentoSQL{QStringLiteral(" AND B.CODRE NOT LIKE ? "), {c.CodRECDeduz2 + QLatin1Char('%')}};
    return r;
}

// One select of the bank file: level code, FROM and conditions.
FragmentoSQL selecaoBanco(const QString &codigo, const QString &de, const FragmentoSQL &onde,
                          const ContextoGeracao &c)
{
    return juntar(
        {{QStringLiteral("SELECT DISTINCT B.EMPRESA, A.DTLAN AS RCARB_DATA, C.BANCO AS BCO_CODIGO, "
                         "C.AGENCIA AS AGN_CODIGO, C.CONTAC AS CCBCO_NUMERO, "
                         "COALESCE(C.CLASSPI, 0)||'-'||SUBSTRING(C.BALCO FROM 1 FOR 4) AS CCBCO_Tipo, "
                         "CAST(") +
              codigo + QStringLiteral(" AS VARCHAR(16)) AS ESPRC_Codigo, ") + FONTE_EXECUCAO +
              OUTRA_DESTINACAO + QStringLiteral("SUM(A.VAREC) AS RCARB_VALBANCO ") + de +
              QStringLiteral("WHERE "),
          {}},
         onde,
         mesDoLancamento(c),
         {QStringLiteral(" AND") + CodigosBancarios::contaNaoCaixa(QStringLiteral("C")) +
              QStringLiteral("GROUP BY 1,2,3,4,5,6,7,8,9,10,11,12 "),
          {}}});
}

// The selects of the bank file that do not bind the entity themselves take the run's entity.
FragmentoSQL consultaBanco(const ContextoGeracao &c)
{
    const FragmentoSQL entidade = c.daEntidade(QStringLiteral("B.EMPRESA"));
    QList<FragmentoSQL> s;
    const QList<NivelSQL> receita = niveisArrecadacao(CODIGO_ARRECADADO);
    for (int i = 0; i < receita.size(); ++i)
        s.append(selecaoBanco(receita[i].codigo, DE_RECEITA,
                              juntar({receitaOrcamentaria(c),
                                      {SINAL_RECEITA + receita[i].condicao +
                                           (i == 3 ? QStringLiteral(" AND (RT.n3 <> RT.n4) ") : QString()) +
                                           SEM_RENDIMENTO_NEGATIVO,
                                       {}},
                                      entidade}),
                              c));
    const QList<NivelSQL> linha = niveisArrecadacao(QStringLiteral(" RD.COD_TCE "));
    const QList<NivelSQL> cabecalho = niveisArrecadacao(QStringLiteral(" RT.CODRE_Origem "));
    // Negative yields of codes "1328" are deductions of the first three levels of "9".
    const QStringList rendimento{QStringLiteral("'9000.00.00.00'"), QStringLiteral("'9300.00.00.00'"),
                                 QStringLiteral("'9320.00.00.00'")};
    for (int i = 0; i < linha.size(); ++i) {
        s.append(selecaoBanco(linha[i].codigo, DE_DEDUCAO,
                              {QStringLiteral("  B.EMPRESA = ?   AND A.VAREC < 0 ") + linha[i].condicao,
                               {c.parametros().entidade()}},
                              c));
        s.append(selecaoBanco(
            cabecalho[i].codigo, DE_RECEITA,
            FragmentoSQL{QStringLiteral("  ((RT.CODRE NOT LIKE '9999%') and (RT.CODRE NOT LIKE '95%') "
                                        "and (RT.CODRE LIKE '9%')) ") +
                         cabecalho[i].condicao} +
                entidade,
            c));
        if (i < rendimento.size())
            s.append(
                selecaoBanco(rendimento[i], DE_RECEITA,
                             juntar({receitaOrcamentaria(c),
                                     {QStringLiteral("  AND ( (B.CODRE LIKE '1328%') AND (CAST(A.VAREC AS "
                                                     "NUMERIC(14,2)) < 0) )  "),
                                      {}},
                                     entidade}),
                             c));
    }
    return unir(s, QStringLiteral(" UNION ALL "), QStringLiteral(" ORDER BY 1,7,3,4,5,6,2"));
}

FragmentoSQL consultaOutros(const ContextoGeracao &c)
{
    QList<FragmentoSQL> s;
    const QList<NivelSQL> niveis = niveisArrecadacao(CODIGO_ARRECADADO);
    for (int i = 0; i < niveis.size(); ++i)
        s.append(
            juntar({{QStringLiteral("SELECT DISTINCT B.EMPRESA, %1 AS TIPO, A.DTLAN AS RCARB_DATA, CAST(")
                             .arg(i + 1) +
                         niveis[i].codigo + QStringLiteral(" AS VARCHAR(23)) AS CODRE, ") + FONTE_EXECUCAO +
                         OUTRA_DESTINACAO +
                         QStringLiteral("SUM(A.VAREC) AS RCARB_VALBANCO "
                                        "FROM RECEIT A "
                                        "INNER JOIN RECDIS B ON B.FICHA = A.FICHA "
                                        "INNER JOIN DESCON C ON C.CONTA = A.CONTA "
                                        "INNER JOIN RECTAB RT ON RT.CODRE = B.CODRE "
                                        "LEFT JOIN FONRO FO ON FO.FONRO = B.FONRO "
                                        "WHERE B.EXTRA = 'N' AND") +
                         CodigosBancarios::contaCaixa(QStringLiteral("C")) + SINAL_RECEITA,
                     {}},
                    mesDoLancamento(c),
                    c.daEntidade(QStringLiteral("B.EMPRESA")),
                    {niveis[i].condicao + QStringLiteral("GROUP BY 1,2,3,4,5,6,7,8,9 "), {}}}));
    return unir(s, QStringLiteral(" UNION ALL "), QStringLiteral(" ORDER BY 1,4,3,2"));
}

} // namespace

void RECEITA_ARRECADADA_BCO(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    RegistrosPorChave registros(m.dados().tabela(LAYOUT_BANCO), PoliticaChave::SomaValor,
                                QStringLiteral("RCARB_ValBanco"));
    const QString prefixo = m.politica().textosCodificados ? QString() : QStringLiteral("ADVERTÊNCIA: ");
    const auto consulta = [&] {
        FazAnaliseDeducao(c);
        m.ArqAplic(QStringLiteral("ESPECIFICACAO_RECEITA"), m.dados().CdsVer);
        return consultaBanco(c);
    };
    m.gerarArquivo(
        {QStringLiteral("RECEITA_ARRECADADA_BCO.XML"), LAYOUT_BANCO}, consulta, [&](LinhaArquivo &l) {
            const QString nivel = l.coluna(QStringLiteral("ESPRC_Codigo"));
            if (nivel == RECEITA_EXCLUIDA)
                return;
            const QString codigo = ProcuraReceitaManual(c, nivel);
            const QString tipoConta =
                MotorGeracao::AchaTipoContaContabil(l.coluna(QStringLiteral("CCBCO_TIPO")));
            const Decimal valor = valorDe(l.coluna(QStringLiteral("RCARB_VALBANCO")));
            if (!codigo.startsWith(QLatin1Char('9')) && valor.ehNegativo()) {
                c.Advertencia = true;
                m.Log(prefixo + QStringLiteral("Cód. Receita \"") + codigo +
                          QStringLiteral("\" - Valor: \"") + valorExibido(valor, 2) +
                          QStringLiteral("\" com valor Negativo."),
                      QStringLiteral(
                          "Este valor sera incluido como positivo e feito uma devolução em outro xml."),
                      l.registro(), m.codigo(1, QStringLiteral("Cód. Receita")));
            }
            const QString data = m.Ret(QStringLiteral("D"), l.coluna(QStringLiteral("RCARB_DATA")), 0);
            const ContaBancaria conta =
                contaBancaria(l.coluna(QStringLiteral("BCO_CODIGO")), l.coluna(QStringLiteral("AGN_CODIGO")),
                              l.coluna(QStringLiteral("CCBCO_NUMERO")), c, m);
            const Fonte f = fonteDe(l.consulta(), l.consulta().atual(), m);
            const QString tipo = m.Ret(QStringLiteral("S"), tipoConta, 1);
            const Decimal semSinal = valor.ehNegativo() ? -valor : valor;

            const int r = registros.acrescentar({codigo, data, conta.banco, conta.agencia, conta.conta, tipo,
                                                 f.iduso, f.grupo, f.especificacao, f.destinacao},
                                                semSinal, m);
            if (r < 0)
                return;
            TabelaMemoria &t = l.registros();
            t.definir(r, QStringLiteral("ESPRC_Codigo"), codigo);
            t.definir(r, QStringLiteral("RCARB_Data"), data);
            t.definir(r, QStringLiteral("BCO_Codigo"), conta.banco);
            t.definir(r, QStringLiteral("AGN_Codigo"), conta.agencia);
            t.definir(r, QStringLiteral("CCBCO_Numero"), conta.conta);
            t.definir(r, QStringLiteral("CCBCO_Tipo"), tipo);
            t.definir(r, QStringLiteral("RCARB_ValBanco"),
                      m.Ret(QStringLiteral("V"), semSinal.paraTextoCurto(), 2));
            definirFonte(t, r, f);
            t.definir(r, QStringLiteral("DESTREC_OUTRO"),
                      m.Ret(QStringLiteral("S"), l.coluna(QStringLiteral("DESTREC_OUTRO")).left(60), 60));
        });
}

void RECEITA_ARRECADADA_OUTROS(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    RegistrosPorChave registros(m.dados().tabela(LAYOUT_OUTROS), PoliticaChave::SomaValor,
                                QStringLiteral("RCARO_Valor"));
    const auto consulta = [&] {
        m.ArqAplic(QStringLiteral("ESPECIFICACAO_RECEITA"), m.dados().CdsVer);
        return consultaOutros(c);
    };
    m.gerarArquivo(
        {QStringLiteral("RECEITA_ARRECADADA_OUTROS.XML"), LAYOUT_OUTROS}, consulta, [&](LinhaArquivo &l) {
            const QString nivel = l.coluna(QStringLiteral("CODRE"));
            if (nivel == RECEITA_EXCLUIDA)
                return;
            const QString codigo = ProcuraReceitaManual(c, nivel);
            const QString data = m.Ret(QStringLiteral("D"), l.coluna(QStringLiteral("RCARB_DATA")), 0);
            const Fonte f = fonteDe(l.consulta(), l.consulta().atual(), m);
            // A deduction (court code "9...") is written without its minus sign, a revenue as it is.
            Decimal valor = valorDe(l.coluna(QStringLiteral("RCARB_VALBANCO")));
            if (codigo.startsWith(QLatin1Char('9')) && valor.ehNegativo())
                valor = -valor;

            const int r = registros.acrescentar(
                {codigo, data, QStringLiteral("1"), f.iduso, f.grupo, f.especificacao, f.destinacao}, valor,
                m);
            if (r < 0)
                return;
            TabelaMemoria &t = l.registros();
            t.definir(r, QStringLiteral("ESPRC_Codigo"), codigo);
            t.definir(r, QStringLiteral("RCARO_Data"), data);
            t.definir(r, QStringLiteral("RCARO_Tipo"), 1);
            t.definir(r, QStringLiteral("RCARO_Valor"),
                      m.Ret(QStringLiteral("V"), valor.paraTextoCurto(), 2));
            definirFonte(t, r, f);
            t.definir(r, QStringLiteral("DESTREC_Outro"),
                      m.Ret(QStringLiteral("S"), l.coluna(QStringLiteral("DESTREC_OUTRO")).left(60), 60));
        });
}

void registrarGeradoresReceitaArrecadada(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    const auto fonte = [](const QString &destinacao, const QString &outro) {
        return QList<DefCampo>{
            campoTexto(QStringLiteral("DRIDS_Codigo"), 1), campoTexto(QStringLiteral("DRGRP_Codigo"), 1),
            campoTexto(QStringLiteral("DRESP_Codigo"), 2), campoTexto(destinacao, 6), campoTexto(outro, 60)};
    };
    dados.definirCampos(
        LAYOUT_BANCO,
        QList<DefCampo>{
            campoTexto(QStringLiteral("ESPRC_Codigo"), 16), campoTexto(QStringLiteral("RCARB_Data"), 10),
            campoTexto(QStringLiteral("BCO_Codigo"), 3), campoTexto(QStringLiteral("AGN_Codigo"), 10),
            campoTexto(QStringLiteral("CCBCO_Numero"), 16), campoTexto(QStringLiteral("CCBCO_Tipo"), 1),
            campoTexto(QStringLiteral("RCARB_ValBanco"), 17)} +
            fonte(QStringLiteral("DESTREC_CODIGO"), QStringLiteral("DESTREC_OUTRO")));
    dados.definirCampos(LAYOUT_OUTROS,
                        QList<DefCampo>{campoTexto(QStringLiteral("ESPRC_Codigo"), 16),
                                        campoTexto(QStringLiteral("RCARO_Data"), 10),
                                        campoInteiro(QStringLiteral("RCARO_Tipo")),
                                        campoTexto(QStringLiteral("RCARO_Valor"), 17)} +
                            fonte(QStringLiteral("DESTREC_CODIGO"), QStringLiteral("DESTREC_Outro")));
    registro.registrarGerador(QStringLiteral("RECEITA_ARRECADADA_BCO"), RECEITA_ARRECADADA_BCO);
    registro.registrarGerador(QStringLiteral("RECEITA_ARRECADADA_OUTROS"), RECEITA_ARRECADADA_OUTROS);
}
