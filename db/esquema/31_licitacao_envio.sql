-- Licitações do sistema contábil e a data de envio ao TCE das cargas de envio imediato.
-- Lido pela tela de licitações dos tempestivos (aplic/engine/ui, TFrmLicitTemp), que grava
-- CADLIC.DTENVIO_TCE; os geradores da carga de envio imediato selecionam por essa data.

CREATE TABLE CADLIC (
    NUMLIC               INTEGER NOT NULL,
    EMPRESA              INTEGER,
    PROCLIC              VARCHAR(9),
    LICIT                VARCHAR(250),
    DATAE                TIMESTAMP,
    DTPUB                TIMESTAMP,
    DTHOM                TIMESTAMP,
    COMP                 INTEGER,
    DTENVIO_TCE          DATE,
    CONSTRAINT PK_CADLIC PRIMARY KEY (NUMLIC)
);

-- Número do processo licitatório quando CADCLI.TCEMT_NUMLIC é 'M'.
CREATE TABLE CADLICITACAO (
    NUMLIC               INTEGER NOT NULL,
    LICITACAO            VARCHAR(30),
    CONSTRAINT PK_CADLICITACAO PRIMARY KEY (NUMLIC)
);

-- Publicações da licitação; SITUACAOTCE é a situação da tabela do TCE.
CREATE TABLE PUBLICLIC (
    CODIGO               INTEGER NOT NULL,
    NUMLIC               INTEGER NOT NULL,
    DTPUB                VARCHAR(10),
    HORPUB               VARCHAR(8),
    SITUACAOTCE          INTEGER,
    CONSTRAINT PK_PUBLICLIC PRIMARY KEY (CODIGO)
);
