/*
 * Handles the personnel, payroll and works items whose files this program does not fill with data.
 * Most names are bound to one shared routine that sets the current file name and advances the
 * progress. Two payroll items first correct the year in the document names of a file already lying
 * in the load folder, and one item writes a layout without rows. Registration depends on order:
 * the registry must already know each name with its file, and the special generators are bound
 * after the shared one.
 */
#include "Pessoal.h"

#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "ErroAplicacao.h"
#include "MotorGeracao.h"
#include "PacoteDados.h"
#include "RegistroGeradores.h"
#include "SistemaArquivos.h"

#include <QFileInfo>
#include <QStringList>

namespace
{

// Names the file and lets the progress pass: no file, no row of the file list, no log entry.
void vazio(ContextoGeracao &c, const QString &arquivo)
{
    c.motor().arquivoAtual().ArqXML = arquivo;
    c.motor().ProcedureVazia();
}

} // namespace

// Both the array and the list are function-local statics: the list is built on the first call and
// the same object is returned by reference afterwards. A name added here must match a method
// already in the registry, or registrarGeradoresPessoal throws.
const QStringList &geradoresPessoalVazios()
{
    // clang-format off
    static const char16_t *const NOMES[]{
        // immediate delivery, payroll
        u"PESSOAL", u"PESSOAL_APROVADO_CONCURSO", u"PESSOAL_CONTRATO_PTEMPORARIO", u"PESSOAL_DEPENDENTE",
        u"PESSOAL_DESCONTO_FOLHA_PAGTO", u"PESSOAL_DOCUMENTO", u"PESSOAL_EM_DISPOSICAO",
        u"PESSOAL_FOLHA_PAGAMENTO", u"PESSOAL_PREVIDENCIA", u"APROVADO_CONCURSO",
        u"APROVADO_CONCURSO_SEM_POSSE", u"COMISSAO_CONCURSO", u"CONCURSO_ABERTURA_RETIFIC",
        u"CONCURSO_ABERTURA_RETIFIC_FASE", u"CONCURSO_DOCUMENTO", u"CONCURSO_SITUACAO", u"CONCURSO_VAGA",
        u"CARGO_FUNCAO_PESSOAL_UG_PERFIL", u"PROC_BENEFICIO_CERTIDAO", u"PROC_BENEFICIO_PESSOA",
        u"PROC_BENEFICIO_PREVIDENCIARIO", u"PROC_BENEF_DESCONTO_TEMPO", u"PROC_BENEF_MEDIA_CONTRIBUTIVA",
        u"PROC_BENEF_PERIODO", u"PROC_BENEF_PESSOA_REPRESENTADO", u"PROC_BENEF_PREVID_DOCUMENTO",
        u"PROC_BENEF_REMUNERAC_PROVENTO", u"PROC_BENEF_VIDA_FUNCIONAL",
        // monthly and immediate delivery, payroll
        u"CONCURSO", u"CARGO_FUNCAO_PESSOAL_DIARIA", u"CARGO_FUNCAO_PESSOAL_UG", u"CARGO_FUNC_PESSOAL_VAGA",
        u"CARGO_FUNC_PESS_UG_REMUNERAÇÃO", u"CARGO_FUNC_PESS_UG_TABELA",
        // monthly, payroll
        u"ALTERACAO_CARGO_FUNCAO_PESSOAL", u"ATO_PESSOAL", u"BENEF_ASSISTENCIA_SOCIAL",
        u"BENEF_ASSISTENCIA_SOCIAL_EMP", u"CADASTRO_GERAL_SAD", u"CARGA_HORARIA_FUNCAO_PESSOAL",
        u"CONTRATO_PESSOAL_TEMPORARIO", u"FOLHA_PAGAMENTO_INSS", u"PUBLICACAO_ATO_PESSOAL",
        u"PUBLICACAO_CONTRATO_PESSOAL", u"RECIBO_PAGTO", u"RETORNO_PESSOAL_CEDIDO", u"RETORNO_PESSOAL_RECEBIDO",
        // monthly, vetoed
        u"ENGENHEIRO", u"OBRA", u"OBRA_ENGENHEIRO_INICIO", u"OBRA_ENGENHEIRO_FIM", u"OBRA_HISTORICO",
        u"OBRA_ITEM", u"OBRA_MEDICAO", u"OBRA_MEDICAO_ITEM", u"OBRA_MEDICAO_LIQUIDACAO", u"OBRA_PLANILHA",
        u"OBRA_PLANILHA_ITEM",
        // monthly, no remark
        u"PREVIDENCIA_SEGURADO_CONTRIB", u"RESCISAO_CONTRATO_PTEMPORARIO", u"TOMADA_CONTAS_ESPECIAL_FIM",
        u"TOMADA_CONTAS_ESPECIAL_INICIO",
        // initial and monthly, no remark
        u"LEI_ALTERACAO_PCCS",
    };
    // clang-format on
    static const QStringList nomes = [] {
        // The names are kept as UTF-16 because one of them, CARGO_FUNC_PESS_UG_REMUNERAÇÃO, has
        // letters outside ASCII that must survive for the lookup by name to match.
        QStringList r;
        for (const char16_t *n : NOMES)
            r << QString::fromUtf16(n);
        return r;
    }();
    return nomes;
}

// Works on the file that caminhoArquivo() gives, so the caller sets ArqXML first. Another exercise
// or an absent file ends it silently; an ErroAplicacao becomes a logged warning, and the caller
// goes on in each of these cases.
void TrocaDataArqPILOTO(ContextoGeracao &c, const QString &Campo)
{
    // The payroll system named the documents of 2016 with the year before only in that exercise; in any
    // other exercise "2015" in a name is the right year and stays.
    if (c.parametros().ano() != QLatin1String("2016"))
        return;
    // The check, the read and the save all use this resolved path, so they reach the same file;
    // the log message shows the path as the engine gives it.
    const QString caminho = SistemaArquivos::caminhoReal(c.motor().caminhoArquivo());
    if (!QFileInfo(caminho).isFile())
        return;
    MotorGeracao &m = c.motor();
    try {
        TabelaMemoria t = lerPacote(caminho);
        if (!t.temCampo(Campo))
            throw ErroAplicacao(QStringLiteral("O arquivo não tem o campo ") + Campo + QStringLiteral("."));
        // Clears the filter before counting, so that the loop is not narrowed to a part of the
        // records.
        t.limparFiltro();
        bool alterado = false;
        for (int r = 0; r < t.quantidade(); ++r) {
            const QString valor = t.texto(r, Campo);
            if (valor.trimmed().isEmpty() || !valor.contains(QLatin1String("2015")))
                continue;
            // Every occurrence in the value is replaced, on a copy because valor is const:
            // "A_2015_B2015.PDF" becomes "A_2016_B2016.PDF". The length stays the same, so the
            // name still fits its field.
            t.definir(r, Campo, QString(valor).replace(QLatin1String("2015"), QLatin1String("2016")));
            alterado = true;
        }
        // A second run on a patched file finds no "2015" in the field and so does not write it
        // again.
        if (alterado)
            salvarPacote(t, caminho, FormaPacote::XmlUtf8);
    } catch (const ErroAplicacao &e) {
        // Also reached by the missing-field error thrown above. The error is not passed on, so the
        // generator still advances the progress.
        c.motor().arquivoAtual().Advertencia = true;
        m.Log(QStringLiteral("O arquivo da folha de pagamento \"") + c.motor().caminhoArquivo() +
                  QStringLiteral("\" não pôde ser atualizado e ficou como estava: ") + e.mensagem(),
              QStringLiteral("Verifique o arquivo da folha de pagamento na pasta da carga e gere novamente."),
              0, m.codigo(1, QStringLiteral("Arquivo da Folha de Pagamento")));
    }
}

void PESSOAL_CONTRATO_EFETIVADO(ContextoGeracao &c)
{
    // No query: the file is always without rows.
    c.motor().gerarArquivo(
        {QStringLiteral("PESSOAL_CONTRATO_EFETIVADO.XML"), QStringLiteral("PESSOAL_CONTRATO_EFETIVADO")},
        FragmentoSQL{}, {});
}

void CONTRATO_PESSOAL_TEMPORARIO(ContextoGeracao &c)
{
    // ArqXML has to be set before the patch, which finds its file through the current file name.
    // ProcedureVazia comes last and lets the progress pass whether or not anything was patched.
    c.motor().arquivoAtual().ArqXML = QStringLiteral("CONTRATO_PESSOAL_TEMPORARIO.XML");
    TrocaDataArqPILOTO(c, QStringLiteral("CONTP_NomeArqPDF"));
    c.motor().ProcedureVazia();
}

void CARGO_FUNCAO_PESSOAL_DIARIA(ContextoGeracao &c)
{
    // Same order as in CONTRATO_PESSOAL_TEMPORARIO; only the file and the field with the document
    // name differ.
    c.motor().arquivoAtual().ArqXML = QStringLiteral("CARGO_FUNCAO_PESSOAL_DIARIA.XML");
    TrocaDataArqPILOTO(c, QStringLiteral("CFPESSD_NomeArqPDF"));
    c.motor().ProcedureVazia();
}

void registrarGeradoresPessoal(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    // Declared under the dataset name that PESSOAL_CONTRATO_EFETIVADO hands to gerarArquivo; with
    // no query behind it, this layout is all that describes the file.
    dados.definirCampos(QStringLiteral("PESSOAL_CONTRATO_EFETIVADO"),
                        {campoTexto(QStringLiteral("PESS_Matricula"), 10),
                         campoTexto(QStringLiteral("CONTP_Numero"), 16),
                         campoTexto(QStringLiteral("CONTP_NumAditivo"), 16),
                         campoTexto(QStringLiteral("CONTE_DataEfetivacao"), 10),
                         campoTexto(QStringLiteral("CONTE_NumProtocoloTCE"), 16),
                         campoInteiro(QStringLiteral("CONTE_RegimePrevidencia")),
                         campoTexto(QStringLiteral("CONTE_NomeArqPDF"), 22)});
    for (const QString &metodo : geradoresPessoalVazios()) {
        // The registry entry supplies the XML name, so the list above holds only method names. A
        // misspelt name stops the registration here instead of being passed over.
        const GeradorRegistrado *g = registro.porMetodo(metodo);
        if (!g)
            throw ErroAplicacao(QStringLiteral("Gerador desconhecido: ") + metodo);
        // The lambda captures its own copy of the file name, so it does not depend on g once the
        // registry entry is bound anew.
        registro.registrarGerador(metodo, [arquivo = g->arquivo](ContextoGeracao &c) { vazio(c, arquivo); });
    }
    registro.registrarGerador(QStringLiteral("PESSOAL_CONTRATO_EFETIVADO"), PESSOAL_CONTRATO_EFETIVADO);
    // This name and the next are also in geradoresPessoalVazios(), so they are bound after the
    // loop; bound before it, they would be given the shared routine and the patch would not run.
    registro.registrarGerador(QStringLiteral("CONTRATO_PESSOAL_TEMPORARIO"), CONTRATO_PESSOAL_TEMPORARIO);
    registro.registrarGerador(QStringLiteral("CARGO_FUNCAO_PESSOAL_DIARIA"), CARGO_FUNCAO_PESSOAL_DIARIA);
}
