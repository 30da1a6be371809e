-- Leis, conselhos municipais, consórcios, bancos não oficiais e decretos legislativos.
-- Lido pelo módulo de dados (frame/BaseDados, TDM: CdsLei, CdsConselho, CdsMembro, CdsReuniao,
-- CdsConsorcio, CdsBco, CdsDecLeg), pelos cadastros de lançamento manual e pelos geradores do APLIC
-- (verificação de leis do aplic/engine e arquivos de leis, conselhos, consórcios e bancos).
-- As tabelas sem CODIGO não têm chave: a gravação localiza a linha por todos os seus valores.

CREATE TABLE TCEMT_LEI (
    EMPRESA              INTEGER NOT NULL,
    LEI_NUMERO           INTEGER NOT NULL,
    LEI_ANO              INTEGER,
    ESFERA               VARCHAR(15),
    NATUREZA             VARCHAR(30),
    DATAAPROVACAO        DATE,
    LEI_ALTERA           VARCHAR(1),
    LEI_NUMEROALT        INTEGER,
    LEI_ANOALT           INTEGER,
    LEI_TIPOALTERA       VARCHAR(10),
    LEI_DATAPUBLICACAO   DATE,
    LEI_VEICCOMUNICACAO  VARCHAR(255),
    DATACADASTRO         DATE,
    LIMLIC_COD           VARCHAR(5)
);

CREATE INDEX IDX_TCEMT_LEI_NUMERO ON TCEMT_LEI (LEI_NUMERO, LEI_ANO);

CREATE TABLE TCEMT_CONSMUNIC (
    CODIGO               INTEGER NOT NULL,
    EMPRESA              INTEGER NOT NULL,
    TIPO_CONSELHO        VARCHAR(30) NOT NULL,
    NATUREZA             VARCHAR(20) NOT NULL,
    DATAINICIO           DATE NOT NULL,
    LEI_NUMERO           INTEGER,
    ANOLEI               VARCHAR(4),
    CONSTRAINT PK_TCEMT_CONSMUNIC PRIMARY KEY (CODIGO)
);

CREATE TABLE TCEMT_CONSMEMBRO (
    EMPRESA              INTEGER NOT NULL,
    COD_CONSELHO         INTEGER NOT NULL,
    NUMDOCUMENTO         VARCHAR(16) NOT NULL,
    CPF                  VARCHAR(14) NOT NULL,
    NOME                 VARCHAR(50),
    TIPO_MEMBRO          VARCHAR(25),
    DATAVIGENCIA         DATE,
    REPRESENTATIVIDADE   VARCHAR(120),
    TIPODOCUMENTO        VARCHAR(20),
    DATADOCUMENTO        DATE,
    SERVIDOR             VARCHAR(1)
);

CREATE TABLE TCEMT_CONSREUNIAO (
    EMPRESA              INTEGER NOT NULL,
    COD_CONSELHO         INTEGER NOT NULL,
    DATAREUNIAO          DATE NOT NULL,
    TIPOREUNIAO          VARCHAR(20),
    NUMSEQUENCIAL        INTEGER
);

CREATE TABLE TCEMT_CONSORCIO (
    EMPRESA              INTEGER NOT NULL,
    CODIGOMUNICIPIO      VARCHAR(6) NOT NULL,
    DATAINICIO           DATE NOT NULL,
    DATAFIM              DATE
);

-- MESANO: MM/AAAA da carga (mês 00 para o planejamento).
CREATE TABLE TCEMT_BCONOF (
    MESANO               VARCHAR(7) NOT NULL,
    CODIGO_BANCO         VARCHAR(3) NOT NULL,
    LEI_NUMERO           INTEGER,
    ANOLEI               VARCHAR(4),
    EMPRESA              INTEGER NOT NULL
);

CREATE TABLE TCEMT_DECRETO_LEGISLATIVO (
    ENTIDADE             INTEGER NOT NULL,
    DATA                 DATE NOT NULL,
    ANO                  VARCHAR(4),
    COD_DECISAO          INTEGER,
    COD_JULGAMENTO       INTEGER
);
