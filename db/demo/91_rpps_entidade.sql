-- O instituto de previdência do município (entidade 5, TIPO 8): a entidade do RPPS, cuja carga mensal leva as
-- contribuições devidas e pagas de todas as unidades do mês. A contribuição patronal de janeiro de 2017 da
-- prefeitura paga no próprio mês (a dos segurados, paga em fevereiro, está em 74_rpps.sql).
-- E o que a carga inicial de 2017 da prefeitura leva do RPPS registrado no mês "99": um investimento e um
-- documento da política anual. CODIGO 0: o gatilho dá a chave.
-- Lido pelos testes (banco modelo) e pela instalação de demonstração do run.sh.

INSERT INTO TABEMPRESA (EMPRESA, NOME, MNOME, TIPO, CGC, ENDERECO, BAIRRO, CEP, FONE, COD_TCE,
                        NOME_AUTORID, CPF_AUTORID, CARGO_AUTORID, INIMANDATO_AUTORID, FIMMANDATO_AUTORID,
                        NOME_CONT, CPF_CONT, CRC_CONT, UF_CRC_CONT)
VALUES (5, 'INSTITUTO DE PREVIDÊNCIA DOS SERVIDORES DE VILA DEMONSTRAÇÃO', 'N', 8, '11.555.666/0001-22',
        'RUA DAS PALMEIRAS, 120', 'CENTRO', '78000-000', '(65)3000-2000', '5555555',
        'ANA CAROLINA RIBEIRO', '390.533.447-05', 'DIRETORA EXECUTIVA', '2017', '2020',
        'MARIA APARECIDA SOUZA', '529.982.247-25', 'MT-012345/O-0', 'MT');

INSERT INTO TCEMT_RPPS_PAGO (EMPRESA, EXERCICIO, MES, TIPO_CONTRIBUICAO, VALORPRINCIPAL, VALORJUROS, VALORMULTA,
                             MESPAGTO)
VALUES (1, 2017, 1, 2, 23456.78, 0.00, 0.00, 1);

-- Carga inicial.
INSERT INTO TCEMT_INVEST (CODIGO, ENTIDADE, MES, NUM_INVEST, TIPO, CODIF_FUNDO, CODIF_FINAN, POSSUITAXAINGRESSO,
                          TAXAINGRESSO, POSSUITAXASAIDA, POSSUITAXAPERFORMANCE, TIPOTAXAADM, TAXAADM, ATIVOEXTERIOR,
                          INVESTIDORESQUALIFICADOS, POSSUIPRAZOCARENCIA, PRAZOCARENCIA, POSSUIPRAZOCOTIZACAO)
VALUES (0, 1, '99', '00009/2016', 1, 300, 300, '1', 0.5000, '3', '3', '1', 0.1500, 'N', 'N', 'S', 90, 'N');
INSERT INTO TCEMT_RPPS_POL (CODIGO, ENTIDADE, ANO, MES, TIPODOC, DATADOC, NUMDOC, NOMEARQ)
VALUES (0, 1, '2017', '99', '1', '2016-12-15', '9', 'PAINV_201612_00009.PDF');
