-- Dados digitados dos anexos (demonstrativos mensais) impressos pela camada de relatórios.
-- Lido pelo módulo de dados (frame/BaseDados, TDM: CdsVII, CdsVIII, CdsXXIII ... CdsXLI, CdsXLII), pelas
-- telas de digitação dos anexos e pelos relatórios dos anexos.

CREATE TABLE TCEMT_ANX_VII (
    CODIGO               INTEGER NOT NULL,
    ENTIDADE             INTEGER NOT NULL,
    MES                  VARCHAR(2),
    ANO                  VARCHAR(4),
    ED_VALOR1            NUMERIC(15,2),
    ED_VALOR2            NUMERIC(15,2),
    ED_VALOR3            NUMERIC(15,2),
    ED_VALOR4            NUMERIC(15,2),
    ED_VALOR5            NUMERIC(15,2),
    ED_VALOR6            NUMERIC(15,2),
    ED_VALOR7            NUMERIC(15,2),
    ED_VALOR8            NUMERIC(15,2),
    SA_VALOR1            NUMERIC(15,2),
    SA_VALOR2            NUMERIC(15,2),
    SA_VALOR3            NUMERIC(15,2),
    SA_VALOR4            NUMERIC(15,2),
    SA_VALOR5            NUMERIC(15,2),
    SA_VALOR6            NUMERIC(15,2),
    SA_VALOR7            NUMERIC(15,2),
    SA_VALOR8            NUMERIC(15,2),
    FU_VALOR1            NUMERIC(15,2),
    FU_VALOR2            NUMERIC(15,2),
    FU_VALOR3            NUMERIC(15,2),
    FU_VALOR4            NUMERIC(15,2),
    FU_VALOR5            NUMERIC(15,2),
    FU_VALOR6            NUMERIC(15,2),
    FU_VALOR7            NUMERIC(15,2),
    FU_VALOR8            NUMERIC(15,2),
    DE_VALOR1            NUMERIC(15,2),
    DE_VALOR2            NUMERIC(15,2),
    DE_VALOR3            NUMERIC(15,2),
    DE_VALOR4            NUMERIC(15,2),
    DE_VALOR5            NUMERIC(15,2),
    DE_VALOR6            NUMERIC(15,2),
    DE_VALOR7            NUMERIC(15,2),
    DE_VALOR8            NUMERIC(15,2),
    CONSTRAINT PK_TCEMT_ANX_VII PRIMARY KEY (CODIGO)
);

CREATE TABLE TCEMT_ANX_VIII (
    CODIGO               INTEGER NOT NULL,
    ENTIDADE             INTEGER NOT NULL,
    MES                  VARCHAR(2),
    ANO                  VARCHAR(4),
    ED_VALOR1            NUMERIC(15,2),
    ED_VALOR2            NUMERIC(15,2),
    ED_VALOR3            NUMERIC(15,2),
    ED_VALOR4            NUMERIC(15,2),
    ED_VALOR5            NUMERIC(15,2),
    ED_VALOR6            NUMERIC(15,2),
    ED_VALOR7            NUMERIC(15,2),
    ED_VALOR8            NUMERIC(15,2),
    SA_VALOR1            NUMERIC(15,2),
    SA_VALOR2            NUMERIC(15,2),
    SA_VALOR3            NUMERIC(15,2),
    SA_VALOR4            NUMERIC(15,2),
    SA_VALOR5            NUMERIC(15,2),
    SA_VALOR6            NUMERIC(15,2),
    SA_VALOR7            NUMERIC(15,2),
    SA_VALOR8            NUMERIC(15,2),
    FU_VALOR1            NUMERIC(15,2),
    FU_VALOR2            NUMERIC(15,2),
    FU_VALOR3            NUMERIC(15,2),
    FU_VALOR4            NUMERIC(15,2),
    FU_VALOR5            NUMERIC(15,2),
    FU_VALOR6            NUMERIC(15,2),
    FU_VALOR7            NUMERIC(15,2),
    FU_VALOR8            NUMERIC(15,2),
    DE_VALOR1            NUMERIC(15,2),
    DE_VALOR2            NUMERIC(15,2),
    DE_VALOR3            NUMERIC(15,2),
    DE_VALOR4            NUMERIC(15,2),
    DE_VALOR5            NUMERIC(15,2),
    DE_VALOR6            NUMERIC(15,2),
    DE_VALOR7            NUMERIC(15,2),
    DE_VALOR8            NUMERIC(15,2),
    CONSTRAINT PK_TCEMT_ANX_VIII PRIMARY KEY (CODIGO)
);

CREATE TABLE TCEMT_ANX_XXIII (
    CODIGO               INTEGER NOT NULL,
    ENTIDADE             INTEGER NOT NULL,
    PROCESSO             VARCHAR(20),
    EXCECUTADO           VARCHAR(255),
    VALOR                NUMERIC(15,2),
    SITUACAO             VARCHAR(100),
    MES                  VARCHAR(2),
    ANO                  VARCHAR(4),
    CONSTRAINT PK_TCEMT_ANX_XXIII PRIMARY KEY (CODIGO)
);

CREATE TABLE TCEMT_ANX_XXIV (
    CODIGO               INTEGER NOT NULL,
    ENTIDADE             INTEGER NOT NULL,
    DATA                 DATE,
    SEGMENTO             VARCHAR(255),
    VIGENCIA             DATE,
    VALOR                NUMERIC(15,2),
    TIPOBENEFICIO        VARCHAR(50),
    FINALIDADE           VARCHAR(255),
    LEI                  VARCHAR(20),
    CONSTRAINT PK_TCEMT_ANX_XXIV PRIMARY KEY (CODIGO)
);

CREATE TABLE TCEMT_ANX_XXV (
    CODIGO               INTEGER NOT NULL,
    ENTIDADE             INTEGER NOT NULL,
    LEI                  VARCHAR(20),
    DATA                 DATE,
    EMPRESA              VARCHAR(255),
    VIGENCIA             DATE,
    CONSTRAINT PK_TCEMT_ANX_XXV PRIMARY KEY (CODIGO)
);

CREATE TABLE TCEMT_ANX_XXIX (
    CODIGO               INTEGER NOT NULL,
    ENTIDADE             INTEGER NOT NULL,
    DATA                 DATE,
    PROCESSO             VARCHAR(20),
    MOTIVO               VARCHAR(255),
    RESPONSAVEL          VARCHAR(50),
    CONSTRAINT PK_TCEMT_ANX_XXIX PRIMARY KEY (CODIGO)
);

CREATE TABLE TCEMT_ANX_XXX (
    CODIGO               INTEGER NOT NULL,
    ENTIDADE             INTEGER NOT NULL,
    PROCESSO             VARCHAR(20),
    PERIODO              VARCHAR(50),
    MOTIVO               VARCHAR(100),
    RESPONSAVEL          VARCHAR(100),
    CPF                  VARCHAR(14),
    ENDRESP              VARCHAR(100),
    CONCLUSAO            VARCHAR(255),
    VALOR                NUMERIC(15,2),
    PROCESSO_TCE         VARCHAR(20),
    MES                  VARCHAR(2),
    ANO                  VARCHAR(4),
    CONSTRAINT PK_TCEMT_ANX_XXX PRIMARY KEY (CODIGO)
);

CREATE TABLE TCEMT_ANX_XXXII (
    CODIGO               INTEGER NOT NULL,
    ENTIDADE             INTEGER NOT NULL,
    MES                  VARCHAR(2),
    ANO                  VARCHAR(4),
    VL_PROV              NUMERIC(15,2),
    VL_OUTR              NUMERIC(15,2),
    VL_DADM              NUMERIC(15,2),
    VL_DAPL              NUMERIC(15,2),
    CONSTRAINT PK_TCEMT_ANX_XXXII PRIMARY KEY (CODIGO)
);

CREATE TABLE TCEMT_ANX_XXXIII (
    CODIGO               INTEGER NOT NULL,
    ENTIDADE             INTEGER NOT NULL,
    MES                  VARCHAR(2),
    ANO                  VARCHAR(4),
    VL_PREF              NUMERIC(15,2),
    VL_CAMA              NUMERIC(15,2),
    VL_ADMI              NUMERIC(15,2),
    VL_INAT              NUMERIC(15,2),
    CONSTRAINT PK_TCEMT_ANX_XXXIII PRIMARY KEY (CODIGO)
);

CREATE TABLE TCEMT_ANX_XXXIV (
    CODIGO               INTEGER NOT NULL,
    ENTIDADE             INTEGER NOT NULL,
    MES                  VARCHAR(2),
    ANO                  VARCHAR(4),
    AL_PATRONAL          NUMERIC(15,2),
    FU_PATRONAL          VARCHAR(255),
    AL_SERVIDOR          NUMERIC(15,2),
    FU_SERVIDOR          VARCHAR(255),
    AL_INATIVOS          NUMERIC(15,2),
    FU_INATIVOS          VARCHAR(255),
    AL_PENSIONI          NUMERIC(15,2),
    FU_PENSIONI          VARCHAR(255),
    CONSTRAINT PK_TCEMT_ANX_XXXIV PRIMARY KEY (CODIGO)
);

CREATE TABLE TCEMT_ANX_XLI (
    CODIGO               INTEGER NOT NULL,
    ENTIDADE             INTEGER NOT NULL,
    MES                  VARCHAR(2),
    ANO                  VARCHAR(4),
    DESCRICAO            VARCHAR(60),
    VALOR                NUMERIC(15,2),
    CONSTRAINT PK_TCEMT_ANX_XLI PRIMARY KEY (CODIGO)
);

CREATE TABLE TCEMT_ANX_XLII (
    MES                  VARCHAR(2) NOT NULL,
    ANO                  VARCHAR(4) NOT NULL,
    N_ITEM               INTEGER NOT NULL,
    ENTIDADE             INTEGER NOT NULL,
    DOCUMENTO            VARCHAR(255),
    MOTIVO               BLOB SUB_TYPE 1,
    CONSTRAINT PK_TCEMT_ANX_XLII PRIMARY KEY (ENTIDADE, ANO, MES, N_ITEM)
);
