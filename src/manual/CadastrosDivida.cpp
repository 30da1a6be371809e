/*
 * Describes two public-debt registers, the inscription of a debt and its balance, as data that a
 * form can work from. Unlike registers that start from cadastroAntigo, these set class, object
 * name, title, chain, generation and key policy by hand, so each builder must fill all of them
 * itself. Two small helpers turn plain literals into fields and reference-table lookups. The
 * exported functions build each description once, on first use, and return the same constant
 * object from then on.
 */
#include "CadastrosDivida.h"

namespace
{

using T = TipoControleCadastro;

// Column and control names are read as Latin-1, so they must stay plain ASCII, while labels arrive
// as QString because they carry accents. An omitted last argument leaves the required message
// empty. The helper takes no list entries and no mask; a field needing either is built another
// way, as CONTRATOTITULO and CONTRATO are below.
CampoCadastro campoDivida(const char *coluna, const char *controle, const QString &rotulo, T tipo = T::Texto,
                          const QString &obrigatorio = {})
{
    return campoCadastro(QLatin1String(coluna), QLatin1String(controle), rotulo, tipo, {}, obrigatorio);
}

// Fills a reference-table lookup member by member: the field it serves, the button that opens it,
// and the table with its code and description columns. Members not set here keep the defaults of
// PesquisaCadastro.
PesquisaCadastro referencia(const char *coluna, const char *botao, const QString &titulo, const char *arquivo,
                            const char *codigo, const char *descricao)
{
    PesquisaCadastro p;
    p.tipo = TipoPesquisa::TabelaReferencia;
    p.campo = QLatin1String(coluna);
    p.nomeBotao = QLatin1String(botao);
    p.titulo = titulo;
    p.arquivo = QLatin1String(arquivo);
    p.campoCodigo = QLatin1String(codigo);
    p.campoDescricao = QLatin1String(descricao);
    return p;
}

DescricaoCadastro dividaPublica()
{
    DescricaoCadastro d;
    d.classe = QStringLiteral("TFrmDividaPublica");
    d.objeto = QStringLiteral("FrmDividaPublica");
    d.titulo = QStringLiteral("Lançamento de Inscrição da Dívida Pública");
    d.cadeia = QStringLiteral("CdsDividaPublica");
    d.geracao = GeracaoCadastro::Antiga;
    // The key policy differs from that of the balance register below, which has no key.
    d.chave = PoliticaChave::CodigoDoBanco;

    // Built apart because campoDivida cannot set a mask. The mask must be assigned before the
    // field goes into the list, since the list takes a copy and a later change would not reach it.
    // The mask has four places, a slash and two places, as in 0012/24.
    CampoCadastro contrato = campoDivida("CONTRATO", "DBEdit13", QStringLiteral("Contrato"), T::Mascara);
    contrato.mascara = QStringLiteral("0000/00;_");
    // No field here passes a required message, so a debt with blank fields is not stopped by the
    // description itself. CONTRATOTITULO goes straight to campoCadastro because it needs entries;
    // each entry's text starts with its code, and 0 stands for none.
    d.campos = {campoDivida("TIPO", "DBEdit1", QStringLiteral("Tipo Dívida")),
                campoDivida("EMPRESA", "DBEdit4", QStringLiteral("Entidade")),
                campoDivida("LEI", "DBEdit2", QStringLiteral("Lei")),
                campoDivida("DTLEI", "DataInsc", QStringLiteral("Data da Lei"), T::Data),
                campoDivida("OUTRO_TIPO", "DBEdit3", QStringLiteral("Outro Tipo de Dívida")),
                campoDivida("NUMDOCUMENTO", "DBEdit5", QStringLiteral("Núm. Documento")),
                campoDivida("TIPOMOEDA", "DBEdit6", QStringLiteral("Tipo Moeda")),
                campoDivida("VALORAUTORIZADO", "DBEdit7", QStringLiteral("Valor Autorizado Lei")),
                campoDivida("VALORCONTRATADO", "DBEdit8", QStringLiteral("Valor Contratado")),
                campoDivida("QTDPARCELA", "DBEdit9", QStringLiteral("Qtd.Parcela")),
                campoDivida("VALORPARCELA", "DBEdit10", QStringLiteral("Valor Parcela")),
                campoDivida("DTPRIMEIRAPARCELA", "EvDBDateEdit1", QStringLiteral("Data 1ª Parcela"), T::Data),
                campoDivida("CODIF", "DBEdit11", QStringLiteral("Credor")),
                campoDivida("BANCO", "DBEdit12", QStringLiteral("Banco")),
                campoCadastro(QStringLiteral("CONTRATOTITULO"), QStringLiteral("rztipo"),
                              QStringLiteral("Contrato/Título"), T::ListaCodigo,
                              {{QStringLiteral("1 - Contrato")},
                               {QStringLiteral("2 - Titulo da Dívida ou Letra do Tesouro")},
                               {QStringLiteral("0 - Nenhum")}}),
                contrato,
                campoDivida("NUMINICIAL", "DBEdit14", QStringLiteral("Num.Inicial")),
                campoDivida("DATAINSC", "EvDBDateEdit2", QStringLiteral("Data Inscr/Liber."), T::Data),
                campoDivida("SEQPRECATORIO", "DBEdit15", QStringLiteral("Seq.Insc.Precatório"))};

    // The entity lookup serves the EMPRESA field through the Locempresa button; it joins the
    // currency and bank lookups in the list below.
    PesquisaCadastro empresa = pesquisaEntidade(QStringLiteral("EMPRESA"), QStringLiteral("Locempresa"));
    // The type's check and lookup belong to the form (the rules of the type follow the code it ends with),
    // and so do the creditor's and the contract's, which search every supplier and every contract.
    d.pesquisas = {empresa,
                   referencia("TIPOMOEDA", "RzRapidFireButton2", QStringLiteral("T.I. TIPO DA MOEDA"),
                              "TIPO_MOEDA", "TMO_CODIGO", "TMO_DESCRICAO"),
                   referencia("BANCO", "BtnBanco", QStringLiteral("T.I. BANCO"), "BANCO", "BCO_CODIGO",
                              "BCO_DESCRICAO")};
    return d;
}

// A balance row names its debt in CODDIVIDA and carries a reference date, a value and a number of
// instalments. The builder sets no lookups and no grid columns.
DescricaoCadastro dividaSaldo()
{
    DescricaoCadastro d;
    d.classe = QStringLiteral("TFrmDividaSaldo");
    d.objeto = QStringLiteral("FrmDividaSaldo");
    d.titulo = QStringLiteral("Lançamento de Saldo da Dívida Pública");
    d.cadeia = QStringLiteral("CdsSaldoDivida");
    d.geracao = GeracaoCadastro::Antiga;
    // Without a key column, a row has no code of its own to be found by.
    d.chave = PoliticaChave::SemChave;
    // The chain hands a refused delete, edit or post to Tratar_Erro.
    d.explicarErros = true;
    // Each of the four fields has its own required message, so a balance row needs all of them, in
    // contrast to the inscription register.
    d.campos = {campoDivida("CODDIVIDA", "DBEdit4", QStringLiteral("Dívida"), T::Texto,
                            QStringLiteral("Campo Dívida Obrigatório!!!")),
                campoDivida("DATAREF", "DataRef", QStringLiteral("Data de Ref."), T::Data,
                            QStringLiteral("Campo Data de Referencia Obrigatório!!!")),
                campoDivida("VALOR", "DBEdit2", QStringLiteral("Valor"), T::Texto,
                            QStringLiteral("Campo Valor Obrigatório!!!")),
                campoDivida("QTDPARCELA", "DBEdit3", QStringLiteral("Qtd.Parcela"), T::Texto,
                            QStringLiteral("Campo Quantidade Obrigatório!!!"))};
    return d;
}

} // namespace

const DescricaoCadastro &descricaoDividaPublica()
{
    // The function-local static is filled on the first call; later calls only return the
    // reference, which stays valid until the program ends.
    static const DescricaoCadastro d = dividaPublica();
    return d;
}

const DescricaoCadastro &descricaoDividaSaldo()
{
    static const DescricaoCadastro d = dividaSaldo();
    return d;
}
