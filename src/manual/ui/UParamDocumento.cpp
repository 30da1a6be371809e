#include "UParamDocumento.h"

#include "AppException.h"
#include "CadastrosDocumentos.h"
#include "CadeiaDados.h"
#include "FormEdicao.h"
#include "Funcoes.h"
#include "PacoteDados.h"
#include "PastaReferencia.h"
#include "SistemaArquivos.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

TFrmParamDocumentoBase::TFrmParamDocumentoBase(const DescricaoCadastro &descricao, const QString &filtro,
                                               const QString &rotuloLista, QWidget *parent)
    : TFrmCadastro(descricao, parent)
{
    // Each form lists the models of its area; the command is the chain's own again when the form closes.
    cadeia().definirComando(QStringLiteral("SELECT * FROM MODELO_RTF WHERE ") + filtro);
    // The models belong to the accounting suite: nothing is created or deleted here.
    BtnIncluir->setVisible(false);
    BtnExcluir->setVisible(false);

    QWidget *codigo = controle(QStringLiteral("CODIGO"));
    ComboCodigoTCE = new QComboBox(codigo->parentWidget());
    ComboCodigoTCE->setObjectName(QStringLiteral("ComboCodigoTCE"));
    ComboCodigoTCE->setEnabled(false);
    acrescentarCampo(new QLabel(rotuloLista, codigo->parentWidget()), ComboCodigoTCE);
}

TFrmParamDocumentoBase::~TFrmParamDocumentoBase()
{
    cadeia().definirComando(cadeia().descricao().comando);
}

void TFrmParamDocumentoBase::aoMostrar()
{
    ComboCodigoTCE->clear();
    try {
        for (const QString &item : tiposDocumento())
            ComboCodigoTCE->addItem(item, codigoTceDoItem(item));
    } catch (...) {
        AppException(std::current_exception());
    }
    ComboCodigoTCE->setMaxVisibleItems(std::max(1, std::min(20, int(ComboCodigoTCE->count()))));
    ComboCodigoTCE->setCurrentIndex(-1);
    mostrarCodigoTce();
}

void TFrmParamDocumentoBase::mostrarCodigoTce()
{
    FormEdicao::retirarValorForaDaLista(ComboCodigoTCE);
    const TabelaMemoria &t = cadeia().tabela();
    const int linha = t.atual();
    if (linha < 0 || linha >= t.quantidade()) {
        ComboCodigoTCE->setCurrentIndex(-1);
        return;
    }
    // The entry of the stored code (not of its position); no code is "00 - Nenhum"; a code the list lacks
    // is shown as stored, in an entry of its own.
    const QVariant codigo = t.valor(linha, QStringLiteral("CODIGO_TCE"));
    if (codigo.isNull() || codigo.toInt() == 0) {
        ComboCodigoTCE->setCurrentIndex(ComboCodigoTCE->count() > 0 ? 0 : -1);
        return;
    }
    const int indice = ComboCodigoTCE->findData(codigo.toInt());
    if (indice >= 0)
        ComboCodigoTCE->setCurrentIndex(indice);
    else
        FormEdicao::mostrarValorForaDaLista(ComboCodigoTCE, t.texto(linha, QStringLiteral("CODIGO_TCE")));
}

void TFrmParamDocumentoBase::aoMudarRegistro()
{
    mostrarCodigoTce();
}

void TFrmParamDocumentoBase::aoAlterar()
{
    mostrarCodigoTce();
    ComboCodigoTCE->setEnabled(true);
    ComboCodigoTCE->setFocus(Qt::OtherFocusReason);
}

bool TFrmParamDocumentoBase::verificarRegistro()
{
    // A code the list lacks, left as it was shown, stays as stored.
    if (FormEdicao::valorForaDaListaEscolhido(ComboCodigoTCE))
        return true;
    // No entry chosen, or "00": the model has no court type.
    const QVariant codigo =
        ComboCodigoTCE->currentIndex() < 0 ? QVariant() : codigoTceDoItem(ComboCodigoTCE->currentText());
    edicao()->definirCampo(&cadeia(), QStringLiteral("CODIGO_TCE"), codigo);
    return true;
}

TFrmParamDocumento::TFrmParamDocumento(QWidget *parent)
    : TFrmParamDocumentoBase(descricaoParamDocumento(),
                             QStringLiteral("(CONTROLE = 'LICITACAO') OR (CONTROLE IS NULL)"),
                             QStringLiteral("Código de Documento do TCE"), parent)
{
}

QStringList TFrmParamDocumento::tiposDocumento()
{
    QStringList tipos{QStringLiteral("00 - Nenhum (Deixar vazio)")};
    const TabelaMemoria t = lerTabelaReferencia(pastaReferencia(), QStringLiteral("PROC_LICIT_TIPO_DOCUMENTO.XML"));
    for (int i = 0; i < t.quantidade(); ++i)
        tipos << STRZERO(t.texto(i, QStringLiteral("PLICTDOC_CODIGO")).trimmed(), 2) + QStringLiteral(" - ") +
                     t.texto(i, QStringLiteral("PLICTDOC_DESCRICAO"));
    return tipos;
}

TFrmParamDocumentoContrato::TFrmParamDocumentoContrato(QWidget *parent)
    : TFrmParamDocumentoBase(descricaoParamDocumentoContrato(), QStringLiteral("CONTROLE = 'CONTRATO'"),
                             QStringLiteral("Tipo de Documento para Geração do Aplic"), parent)
{
}

QStringList TFrmParamDocumentoContrato::tiposDocumento()
{
    return tiposDocumentoContrato();
}
