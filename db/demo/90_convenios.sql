-- Convênios da entidade 1 para a carga mensal de janeiro de 2017: o convênio 002/2017 (prefeitura
-- concedente, municipal, 80%; o fornecedor 300 favorecido, não governamental, 20%), assinado e publicado
-- em janeiro, com um termo aditivo de prorrogação também de janeiro e uma prestação de contas de um
-- pagamento; o convênio 005/2016, rescindido em janeiro. O empenho da prestação é de fevereiro, fora dos
-- arquivos de despesa de janeiro.

INSERT INTO CADCONV (CONVENIO, NUMCONV, ANO, EMPRESA, CODIF, CODIF_CONC, DATA, DTVENC, DTPUB, ESPECIF, NOME,
                     VALOR, TIPOPRES, TIPO, MODALIDADE, TIPOFAVOREC, TIPOCONC, PARTICFAVOR, PARTICCONC,
                     NUMPARCELA, CONTA, LEGISLACAONUM, NUMOBRA, FUNCAO)
VALUES (9001, '002/2017', 2017, 1, 300, 1, '2017-01-12', '2017-12-31', '2017-01-13',
        'Reforma da sede da associação de moradores', 'ASSISTÊNCIA SOCIAL', 10000.00, '01 - 30 dias',
        '3 - Municipal', '1 - Repasse', '4 - Não governamental', '3 - Municipal', 20, 80, 2, '5701',
        '1-2017', NULL, '08');
INSERT INTO CADCONVADITAMENTO (CONVENIO, TERMO, DTLAN, DATAENCERRAMENTO, DESCRICAO, VALOR, DTPUBL)
VALUES (9001, '01/2017', '2017-01-27', '2018-06-30', 'Prorrogação do prazo de vigência', 0, '2017-01-28');

INSERT INTO CADCONV (CONVENIO, NUMCONV, ANO, EMPRESA, CODIF, CODIF_CONC, DATA, DTVENC, DTPUB, ESPECIF, NOME,
                     VALOR, TIPOPRES, TIPO, MODALIDADE, TIPOFAVOREC, TIPOCONC, PARTICFAVOR, PARTICCONC,
                     NUMPARCELA, CONTA, LEGISLACAONUM, NUMOBRA, FUNCAO, DATA_ANU, MOTIVO_ANU, DATA_PUBL_ANU)
VALUES (9002, '005/2016', 2016, 1, 300, 1, '2016-03-01', '2017-03-01', '2016-03-02',
        'Oficinas de artesanato', 'CULTURA', 6000.00, '01 - 30 dias', '3 - Municipal', '1 - Repasse',
        '4 - Não governamental', '3 - Municipal', 0, 100, 1, '5701', '1-2017', NULL, '13', '2017-01-20',
        'Desistência do convenente', '2017-01-23');

INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, EMPRESA, CONVENIO)
VALUES (9090, 9090, 9090, '2017-02-10', 1500.00, 2, 9001);
INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG) VALUES (9090, 1, '2017-01-20');
INSERT INTO DESPESPRESTACAO (PRESTACAO, PKEMP, NUMSUB, DTPRESTACAO) VALUES (1, 9090, 1, '2017-01-25');
INSERT INTO DESPESPRESTACAODOC (PRESTACAO, ORIGEM, DOCUM, TOTAL) VALUES (1, '1', 'NF-000456', 1500.00);

COMMIT;
