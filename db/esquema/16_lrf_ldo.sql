-- LRF e LDO: estimativas de impacto, riscos fiscais, audiências públicas e anexos da LRF.
-- Lido pelo módulo de dados (frame/BaseDados, TDM: CdsEstimativa, CdsRisco, CdsAudiencia, Cdsanexos), pelos
-- cadastros correspondentes e pelos geradores dos arquivos de riscos e estimativas.

CREATE TABLE TCEMT_LRF_ESTIMATIVA (
    CODIGO               INTEGER NOT NULL,
    ENTIDADE             INTEGER,
    DATA                 DATE,
    TIPO                 INTEGER,
    DECLARACAO           VARCHAR(1),
    ATO                  VARCHAR(255),
    CONSTRAINT PK_TCEMT_LRF_ESTIMATIVA PRIMARY KEY (CODIGO)
);

CREATE TABLE TCEMT_LDORISCO (
    CODIGO               INTEGER NOT NULL,
    LEI                  VARCHAR(10),
    TIPO                 INTEGER,
    PASSIVO              VARCHAR(255),
    VALOR                NUMERIC(15,2),
    PROVIDENCIA          VARCHAR(255),
    CONSTRAINT PK_TCEMT_LDORISCO PRIMARY KEY (CODIGO)
);

-- Audiências públicas e anexos da LRF: só as colunas que identificam a linha.
CREATE TABLE TCEMT_LRF_AUDIENCIA (
    CODIGO               INTEGER NOT NULL,
    ENTIDADE             INTEGER,
    DATA                 DATE,
    DESCRICAO            VARCHAR(255),
    CONSTRAINT PK_TCEMT_LRF_AUDIENCIA PRIMARY KEY (CODIGO)
);

CREATE TABLE TCEMT_LRF_ANEXOS (
    CODIGO               INTEGER NOT NULL,
    ENTIDADE             INTEGER,
    MES                  VARCHAR(2),
    ANO                  VARCHAR(4),
    CONSTRAINT PK_TCEMT_LRF_ANEXOS PRIMARY KEY (CODIGO)
);
